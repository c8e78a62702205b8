#include "engine/audio/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/storage/assets.h"

namespace engine {

namespace {

constexpr int kChannels = 16;
// The music streams apart from the channels, but its id stays reserved so
// that stopping it never stops an event sound.
constexpr int kReserved = 3;  // music, jingle, effect voice
static_assert(kMusicChannel < kReserved && kJingleChannel < kReserved && kEffectChannel < kReserved);

int mixVolume(double v) { return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME)); }

// On the jingle's channel the master volume is applied as a gain on the
// samples rather than with Mix_Volume, because SDL_mixer's channel fades
// drive the channel volume themselves and put it back when they end: a
// master volume changed while the jingle fades out would be lost. The device
// is opened in signed 16-bit samples.
//
// The music needs no such gain: SDL_mixer computes each step of a music fade
// from the music volume (Mix_VolumeMusic) anew, so a master volume set
// during a fade-in or fade-out is scaled by the fade from the next block of
// samples on, and the fade ends at the master volume.
void applyGain(int, void* stream, int len, void* udata) {
    float gain = static_cast<std::atomic<float>*>(udata)->load(std::memory_order_relaxed);
    if (gain >= 1.0f) return;
    auto* s = static_cast<Sint16*>(stream);
    for (int i = 0, n = len / static_cast<int>(sizeof(Sint16)); i < n; ++i)
        s[i] = static_cast<Sint16>(std::lround(s[i] * gain));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("audio: no sound (%s)", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    // The sample format is fixed (no format change allowed) for applyGain.
    if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        SDL_Log("audio: no sound (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReserved);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    // Halted first: Mix_FreeMusic would wait for a fade-out to end.
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    Mix_CloseAudio();
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    // Mix_LoadWAV decodes WAV, MP3 and OGG alike.
    Mix_Chunk* c = Mix_LoadWAV(assetPath(file).string().c_str());
    if (!c) SDL_Log("audio: cannot load %s (%s)", file.c_str(), Mix_GetError());
    chunks_[file] = c;
    return c;
}

Mix_Music* MixerAudio::music(const std::string& file) {
    if (file == musicFile_) return music_;
    Mix_FreeMusic(music_);  // halted by the caller
    // Opens the file and its decoder only: the samples are decoded as they
    // play, so a long track does not sit in memory whole.
    music_ = Mix_LoadMUS(assetPath(file).string().c_str());
    if (!music_) SDL_Log("audio: cannot load %s (%s)", file.c_str(), Mix_GetError());
    musicFile_ = file;
    return music_;
}

int MixerAudio::playMusic(const std::string& file, double fadeInMs) {
    // Halting first starts the track again from its beginning, and keeps
    // Mix_FadeInMusic from waiting for a fade-out that is still running.
    Mix_HaltMusic();
    if (Mix_Music* m = music(file)) {
        int ms = static_cast<int>(std::lround(std::max(0.0, fadeInMs)));
        int rc = ms > 0 ? Mix_FadeInMusic(m, -1, ms) : Mix_PlayMusic(m, -1);
        if (rc != 0) SDL_Log("audio: cannot play %s (%s)", file.c_str(), Mix_GetError());
    }
    return kMusicChannel;
}

void MixerAudio::playJingle(const std::string& file) {
    // Halting first removes the effects of the sound that played before, and
    // starting an idle channel keeps the ones registered here.
    Mix_HaltChannel(kJingleChannel);
    Mix_Chunk* c = chunk(file);
    if (!c) return;
    Mix_UnregisterEffect(kJingleChannel, applyGain);
    Mix_RegisterEffect(kJingleChannel, applyGain, nullptr, &masterGain_);
    Mix_PlayChannel(kJingleChannel, c, 0);
}

void MixerAudio::playEffect(const std::string& file) {
    Mix_HaltChannel(kEffectChannel);
    if (Mix_Chunk* c = chunk(file)) Mix_PlayChannel(kEffectChannel, c, 0);
}

void MixerAudio::playEvent(const std::string& file) {
    // Any free channel above the reserved ones; when all are busy the sound
    // is dropped rather than cutting off another.
    if (Mix_Chunk* c = chunk(file)) Mix_PlayChannel(-1, c, 0);
}

void MixerAudio::stopChannel(int channel, double fadeMs) {
    // Channel -1 would mean every channel to SDL_mixer.
    if (channel < 0 || channel >= kChannels) return;
    int ms = static_cast<int>(std::lround(fadeMs));
    if (channel == kMusicChannel) {
        if (ms > 0)
            Mix_FadeOutMusic(ms);
        else
            Mix_HaltMusic();
    } else if (ms > 0) {
        Mix_FadeOutChannel(channel, ms);
    } else {
        Mix_HaltChannel(channel);
    }
}

void MixerAudio::stopEffect() { Mix_HaltChannel(kEffectChannel); }

void MixerAudio::stopAll() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

void MixerAudio::setMasterVolume(double v) {
    master_ = clampVolume(v);
    masterGain_.store(static_cast<float>(master_), std::memory_order_relaxed);
    // Muted music plays on at volume 0: the stream keeps its place.
    Mix_VolumeMusic(mixVolume(master_));
}

void MixerAudio::setEffectVolume(double v) {
    effect_ = clampVolume(v);
    Mix_Volume(kEffectChannel, mixVolume(effect_));
}

std::unique_ptr<Audio> makeAudio() {
    if (auto mixer = MixerAudio::open()) return mixer;
    return std::make_unique<SilentAudio>();
}

}  // namespace engine

// The SDL_mixer backend. The music is streamed from its file, decoded as it
// plays, on SDL_mixer's music stream; its channel id stays reserved so that
// no event sound takes it. The jingle and the effect voice each have a
// reserved channel; event sounds take any free channel above them. Those
// sounds are loaded once, by asset name, and kept for the backend's life; a
// file that cannot be loaded plays as silence.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudio : public Audio {
public:
    // Opens the sound device; nothing when it cannot be opened.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int playMusic(const std::string& file, double fadeInMs) override;
    void playJingle(const std::string& file) override;
    void playEffect(const std::string& file) override;
    void playEvent(const std::string& file) override;
    void stopChannel(int channel, double fadeMs) override;
    void stopEffect() override;
    void stopAll() override;
    void setMasterVolume(double v) override;
    void setEffectVolume(double v) override;
    double masterVolume() const override { return master_; }
    double effectVolume() const override { return effect_; }

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const std::string& file);
    // The stream of the track, opened when another file is asked for.
    Mix_Music* music(const std::string& file);

    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be loaded
    std::string musicFile_;                     // what music_ streams
    Mix_Music* music_ = nullptr;                // nullptr: could not be opened
    double master_ = 1, effect_ = 1;
    // Read by the mixing thread: the master volume as a sample gain on the
    // jingle's channel.
    std::atomic<float> masterGain_{1.0f};
};

// The mixer backend, or a silent one when no sound device can be opened.
std::unique_ptr<Audio> makeAudio();

}  // namespace engine

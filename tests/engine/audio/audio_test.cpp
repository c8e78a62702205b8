/*
 * Checks the audio backends at two levels. RecordingAudio runs on a VirtualClock and its records
 * are compared as text, while makeAudio() is asked for a real backend whose effect is read back
 * from SDL_mixer itself. The mixer tests share a fixture that points the asset directory at a
 * temporary folder holding a generated tone and puts the old directory back afterwards. The
 * backend has to be created after that setup, because the sound driver is chosen through an
 * environment variable.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_recording.h"
#include "engine/core/clock.h"
#include "engine/storage/assets.h"
#include "support.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Fields are joined by single spaces even when the file name is empty, so expected texts such as
// "0 master  music 0.5" hold two spaces in a row. A fade of 0 leaves no trace in the text.
std::string show(const AudioRecord& r) {
    std::ostringstream s;
    s << r.t << " " << r.action << " " << r.file << " " << voiceName(r.voice) << " " << r.volume;
    if (r.fadeMs > 0) s << " fade " << r.fadeMs;
    return s.str();
}

std::vector<std::string> show(const std::vector<AudioRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(show(r));
    return out;
}

TEST(RecordingAudio, RecordsVoicesTimesAndTheVolumesTheyPlayAt) {
    VirtualClock clock;
    RecordingAudio audio(clock);
    audio.setMasterVolume(0.5);
    clock.advance(100);
    int channel = audio.playMusic("Carefree.mp3", 500);
    // The effect voice plays at this volume alone: star.wav is recorded at 0.25, not at 0.5 * 0.25
    // = 0.125. The jingle follows the master volume, and events stay at 1 whatever the other two
    // are.
    audio.setEffectVolume(0.25);
    clock.advance(50);
    audio.playJingle("win.wav");
    audio.playEffect("star.wav");
    audio.playEvent("btnclicksound.wav");
    audio.playEvent("btnclicksound.wav");
    // The later stop record carries the music's volume at that moment, so it shows 0 and not the
    // 0.5 the track started with.
    audio.setMasterVolume(0);
    clock.advance(10);
    audio.stopChannel(channel, 200);

    EXPECT_EQ(show(audio.records()), (std::vector<std::string>{
                                         "0 master  music 0.5",
                                         "100 play Carefree.mp3 music 0.5 fade 500",
                                         "100 effectVolume  effect 0.25",
                                         "150 play win.wav jingle 0.5",
                                         "150 play star.wav effect 0.25",
                                         "150 play btnclicksound.wav event 1",
                                         "150 play btnclicksound.wav event 1",
                                         "150 master  music 0",
                                         "160 stop  music 0 fade 200",
                                     }));
}

TEST(RecordingAudio, MutedMusicKeepsPlayingAndTheEffectVoiceHoldsOneSound) {
    VirtualClock clock;
    RecordingAudio audio(clock);
    int channel = audio.playMusic("Carefree.mp3", 0);
    audio.setMasterVolume(0);
    EXPECT_TRUE(audio.musicPlaying());

    audio.playEffect("explosion.wav");
    audio.playEffect("star.wav");  // cuts the explosion off
    EXPECT_EQ(audio.effectFile(), "star.wav");
    audio.stopEffect();
    EXPECT_FALSE(audio.effectPlaying());
    EXPECT_TRUE(audio.musicPlaying());

    audio.stopChannel(-1, 0);  // no channel: nothing stops, nothing recorded
    EXPECT_EQ(audio.records().back().action, "stopEffect");
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopChannel(channel, 0);
    EXPECT_FALSE(audio.musicPlaying());

    // All three voices sound at once here, so stopAll has to end each of them and not just the
    // music.
    audio.playMusic("Carefree.mp3", 0);
    audio.playJingle("win.wav");
    audio.playEffect("star.wav");
    audio.stopAll();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_FALSE(audio.jinglePlaying());
    EXPECT_FALSE(audio.effectPlaying());
}

TEST(RecordingAudio, VolumesStayWithinZeroAndOne) {
    VirtualClock clock;
    RecordingAudio audio(clock);
    // NAN needs its own case: each comparison with it is false, so a plain clamp would let it
    // through. It has to come out as 0.
    const std::pair<double, double> cases[] = {{0.5, 0.5}, {2, 1}, {-1, 0}, {NAN, 0}, {INFINITY, 1}, {0, 0}};
    for (auto [given, kept] : cases) {
        audio.setMasterVolume(given);
        audio.setEffectVolume(given);
        EXPECT_EQ(audio.masterVolume(), kept) << given;
        EXPECT_EQ(audio.effectVolume(), kept) << given;
        // The last record is the one from setEffectVolume, so this shows that the clamped value is
        // recorded and not the one given.
        EXPECT_EQ(audio.records().back().volume, kept) << given;
    }
}

TEST(RecordingAudio, DrainGivesWhatCameSinceTheLastDrainAndTeesToAnotherBackend) {
    VirtualClock clock;
    RecordingAudio inner(clock);
    // Both recorders read the same clock, so the forwarded calls get the same times and the two
    // lists can be compared whole at the end.
    RecordingAudio audio(clock, &inner);
    audio.playEvent("a.wav");
    EXPECT_EQ(audio.drain().size(), 1u);
    EXPECT_TRUE(audio.drain().empty());
    audio.playEffect("b.wav");
    audio.setMasterVolume(0.5);
    EXPECT_EQ(show(audio.drain()), (std::vector<std::string>{"0 play b.wav effect 1", "0 master  music 0.5"}));
    // Draining only moves a read position as far as callers can tell: the full list still holds
    // the event, the effect and the volume change.
    EXPECT_EQ(audio.records().size(), 3u);
    EXPECT_EQ(show(inner.records()), show(audio.records()));
}

// Two seconds of a quiet square wave, 8 kHz mono 16-bit.
void writeWav(const fs::path& path) {
    const std::uint32_t rate = 8000, samples = 2 * rate;
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes as they lie in memory, which gives the little-endian fields of a
    // RIFF file on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus 2
    // bytes for each of 16000 samples, giving 32036.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // The format chunk is 16 bytes of PCM, one channel, with 16000 bytes a second and 2 bytes a
    // frame. The comma operator runs the writes from left to right, so the fields land in order.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    // The sign flips after 20 samples, so a full wave takes 40 and the tone is 8000 / 40 = 200 Hz.
    // The cast turns -3000 into 62536, the same 16 bits in two's complement.
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 20) % 2 ? 3000 : static_cast<std::uint16_t>(-3000));
}

// oldAssets is filled when the fixture is constructed, before SetUp changes the directory.
// TearDown runs before the members are destroyed, so the setting is switched back while dir still
// exists.
struct MixerAudioTest : ::testing::Test {
    testing_support::TempDir dir;
    fs::path oldAssets = assetDir();
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. Either way the
        // variable is set from here on.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        writeWav(dir / "tone.wav");
        setAssetDir(dir.path());
    }
    void TearDown() override { setAssetDir(oldAssets); }
};

TEST_F(MixerAudioTest, PlaysOnItsChannelsUnderTheDummyDriver) {
    auto audio = makeAudio();
    // makeAudio may also return SilentAudio, and then the Mix_ queries below would say nothing
    // about the backend, so the test stops here.
    ASSERT_NE(dynamic_cast<MixerAudio*>(audio.get()), nullptr) << "the dummy driver should open";

    int music = audio->playMusic("tone.wav", 300);
    EXPECT_EQ(music, kMusicChannel);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->setMasterVolume(0);  // muted music keeps playing
    EXPECT_TRUE(Mix_PlayingMusic());

    audio->setEffectVolume(0.25);
    audio->playEffect("tone.wav");
    audio->playEffect("tone.wav");
    EXPECT_TRUE(Mix_Playing(kEffectChannel));
    // A volume of -1 only queries. The master volume is 0 by now, yet the effect channel still
    // stands at a quarter of the maximum.
    EXPECT_EQ(Mix_Volume(kEffectChannel, -1), MIX_MAX_VOLUME / 4);

    // The tone lasts two seconds, long enough for the jingle and both events to be sounding still
    // when the channels are counted below.
    audio->playJingle("tone.wav");
    audio->playEvent("tone.wav");
    audio->playEvent("tone.wav");
    EXPECT_TRUE(Mix_Playing(kJingleChannel));
    EXPECT_EQ(Mix_Playing(-1), 4);  // effect, jingle and two overlapping events; the music streams apart

    audio->stopEffect();
    EXPECT_FALSE(Mix_Playing(kEffectChannel));
    audio->stopChannel(-1, 0);  // no channel: the others play on
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->stopChannel(music, 0);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(Mix_Playing(kJingleChannel));
    EXPECT_EQ(Mix_Playing(-1), 3);  // stopping the music stopped no channel

    audio->playMusic("tone.wav", 0);
    audio->stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MixerAudioTest, StreamsTheTrackAndTakesTheMasterVolumeDuringItsFadeIn) {
    setAssetDir(QUADRIVO_ASSET_DIR);
    // A missing track plays as silence, so without this check its absence would show up only as
    // confusing failures further down.
    ASSERT_TRUE(fs::exists(assetPath("Carefree.mp3")));
    auto audio = makeAudio();
    ASSERT_NE(dynamic_cast<MixerAudio*>(audio.get()), nullptr);

    // A fade long enough to be running still at every check below.
    int music = audio->playMusic("Carefree.mp3", 60000);
    EXPECT_EQ(music, kMusicChannel);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MP3);  // the decoder streams it
    EXPECT_EQ(Mix_Playing(-1), 0);                  // not a chunk on a channel
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);

    audio->setMasterVolume(0);  // muted: plays on, silently, still fading in
    EXPECT_TRUE(Mix_PlayingMusic());
    // This reads the volume that was set, not the momentary level of the fade, which is why the
    // full maximum can be expected below while the fade-in has barely begun.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    audio->setMasterVolume(1);  // unmuted: only the volume rises
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);

    audio->setMasterVolume(0.5);
    audio->playMusic("Carefree.mp3", 0);  // again, from the start, at the master volume
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    // SDL_mixer's own call to start music blocks until a running fade-out ends, so the backend
    // must cut the old track first or the next playMusic would hang for up to a minute.
    audio->stopChannel(music, 60000);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    audio->playMusic("Carefree.mp3", 60000);  // does not wait for the fade-out
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    audio->stopChannel(music, 0);
    EXPECT_FALSE(Mix_PlayingMusic());
    audio->playMusic("Carefree.mp3", 0);
    audio->stopAll();
    EXPECT_FALSE(Mix_PlayingMusic());
    audio->playMusic("Carefree.mp3", 0);
    audio->stopChannel(music, 60000);  // left fading out: the backend's end does not wait for it
}

TEST_F(MixerAudioTest, AMissingOrUndecodableFilePlaysAsSilence) {
    // This file exists but holds no audio, while Carefree.mp3 is absent from the temporary folder,
    // so the loop covers both kinds of failure. The temporary stream closes at the end of the
    // statement, so the data is written out before it is played.
    std::ofstream(dir / "noise.mp3") << std::string(4096, 'x');
    auto audio = makeAudio();
    ASSERT_NE(dynamic_cast<MixerAudio*>(audio.get()), nullptr);
    for (const char* file : {"Carefree.mp3", "noise.mp3"}) {
        SCOPED_TRACE(file);
        int music = audio->playMusic(file, 0);
        EXPECT_FALSE(Mix_PlayingMusic());
        audio->playMusic(file, 500);  // asked again: still nothing, no crash
        audio->setMasterVolume(0.5);
        audio->playJingle(file);
        audio->playEffect(file);
        audio->playEvent(file);
        EXPECT_FALSE(Mix_PlayingMusic());
        EXPECT_EQ(Mix_Playing(-1), 0);
        audio->stopChannel(music, 100);
    }
    audio->playMusic("tone.wav", 0);  // a good file after a bad one plays
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(MixerAudioTest, NoSoundDeviceGivesTheSilentBackend) {
    // Copied into a string because the pointer from getenv may not survive the setenv below. It is
    // not null, since SetUp has set the variable.
    std::string driver = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = makeAudio();
    // Restored before the ASSERT, which returns from the test on failure and would otherwise leave
    // the bad driver name to later tests.
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    ASSERT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    audio->playMusic("tone.wav", 0);
    audio->setMasterVolume(0.5);
    EXPECT_EQ(audio->masterVolume(), 0.5);
    audio->stopAll();
}

}  // namespace

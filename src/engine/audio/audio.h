// Audio: one looping music channel, the victory jingle's channel, the effect
// voice (one sound at a time, with a volume of its own) and short event
// sounds that may overlap. Sounds are named by their asset file name.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Voice {
    Music,   // looped track, at the master volume
    Jingle,  // one-shot on a channel of its own, at the master volume
    Effect,  // the effect voice: one at a time, at the effect volume
    Event,   // short sounds that overlap, at full volume
};

const char* voiceName(Voice v);

// A volume brought into [0, 1]; anything that is not a number counts as 0.
double clampVolume(double v);

// The channels every backend uses for its reserved voices; event sounds play
// on the channels above them.
inline constexpr int kMusicChannel = 0;
inline constexpr int kJingleChannel = 1;
inline constexpr int kEffectChannel = 2;

class Audio {
public:
    virtual ~Audio() = default;
    // Starts the track from its beginning, looping for ever, fading in over
    // fadeInMs; returns the channel it plays on.
    virtual int playMusic(const std::string& file, double fadeInMs) = 0;
    // Plays once on the jingle's channel, cutting off an earlier jingle.
    virtual void playJingle(const std::string& file) = 0;
    // Plays on the effect voice, cutting off what it played before.
    virtual void playEffect(const std::string& file) = 0;
    virtual void playEvent(const std::string& file) = 0;
    // Stops one channel (as returned by playMusic), fading out over fadeMs
    // (0: at once). A negative channel does nothing.
    virtual void stopChannel(int channel, double fadeMs) = 0;
    virtual void stopEffect() = 0;
    // Stops every channel: music, jingle, effect voice and event sounds.
    virtual void stopAll() = 0;
    // Volumes lie in [0, 1]. The master volume governs music and jingle,
    // and a change reaches the sound that is playing at once: muted music
    // keeps playing, silently. The effect volume governs the effect voice.
    virtual void setMasterVolume(double v) = 0;
    virtual void setEffectVolume(double v) = 0;
    virtual double masterVolume() const = 0;
    virtual double effectVolume() const = 0;
};

// Plays nothing, keeps the volumes: the game goes on silently with it when
// no sound device can be opened.
class SilentAudio : public Audio {
public:
    int playMusic(const std::string&, double) override { return kMusicChannel; }
    void playJingle(const std::string&) override {}
    void playEffect(const std::string&) override {}
    void playEvent(const std::string&) override {}
    void stopChannel(int, double) override {}
    void stopEffect() override {}
    void stopAll() override {}
    void setMasterVolume(double v) override { master_ = clampVolume(v); }
    void setEffectVolume(double v) override { effect_ = clampVolume(v); }
    double masterVolume() const override { return master_; }
    double effectVolume() const override { return effect_; }

private:
    double master_ = 1, effect_ = 1;
};

// What played, for tests and the driver's dump.
struct AudioRecord {
    double t = 0;           // content time in ms
    std::string action;     // "play", "stop", "stopAll", "stopEffect", "master", "effectVolume"
    std::string file;       // for "play"
    Voice voice = Voice::Event;
    double volume = 0;      // the volume it plays at (or the volume set)
    double fadeMs = 0;      // the fade-in of "play" on the music channel, the fade-out of "stop"
};

}  // namespace engine

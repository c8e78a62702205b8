// Audio: one looping music channel, the victory jingle's channel, the effect
// voice (one sound at a time, with a volume of its own) and short event
// sounds that may overlap. Sounds are named by their asset file name.
#pragma once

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

class Audio {
public:
    virtual ~Audio() = default;
    // Starts the track from its beginning, looping for ever, fading in over
    // fadeInMs; returns the channel it plays on.
    virtual int playMusic(const std::string& file, double fadeInMs) = 0;
    virtual void playJingle(const std::string& file) = 0;
    // Plays on the effect voice, cutting off what it played before.
    virtual void playEffect(const std::string& file) = 0;
    virtual void playEvent(const std::string& file) = 0;
    // Stops one channel (as returned by playMusic), fading out over fadeMs
    // (0: at once).
    virtual void stopChannel(int channel, double fadeMs) = 0;
    virtual void stopEffect() = 0;
    // Stops every channel: music, jingle, effect voice and event sounds.
    virtual void stopAll() = 0;
    virtual void setMasterVolume(double v) = 0;
    virtual void setEffectVolume(double v) = 0;
    virtual double masterVolume() const = 0;
    virtual double effectVolume() const = 0;
};

// What played, for tests and the driver's dump.
struct AudioRecord {
    double t = 0;           // content time in ms
    std::string action;     // "play", "stop", "stopAll", "stopEffect", "master", "effectVolume"
    std::string file;       // for "play"
    Voice voice = Voice::Event;
    double volume = 0;      // the volume it plays at (or the volume set)
};

}  // namespace engine

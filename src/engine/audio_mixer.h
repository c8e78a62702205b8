// The SDL_mixer backend. The music, the jingle and the effect voice each have
// a reserved channel; event sounds take any free channel above them. Sounds
// are loaded once, by asset name, and kept for the backend's life; a file
// that cannot be loaded plays as silence.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "audio.h"

struct Mix_Chunk;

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
    // Plays on a reserved channel with the master gain applied to it.
    void playMastered(int channel, Mix_Chunk* chunk, int loops, int fadeInMs);

    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be loaded
    double master_ = 1, effect_ = 1;
    // Read by the mixing thread: the master volume as a sample gain.
    std::atomic<float> masterGain_{1.0f};
};

// The mixer backend, or a silent one when no sound device can be opened.
std::unique_ptr<Audio> makeAudio();

}  // namespace engine

// The recording backend: plays nothing itself and records every call with
// the time of the injected clock and the volume the sound plays at, for the
// tests and the headless driver. It keeps what plays on the music channel
// and the effect voice until it is stopped (a recording knows no durations,
// so a one-shot counts as playing until something stops or replaces it).
// Given another backend, it hands every call on to it as well.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"

namespace engine {

class RecordingAudio : public Audio {
public:
    explicit RecordingAudio(const Clock& clock, Audio* inner = nullptr) : clock_(clock), inner_(inner) {}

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

    // Everything recorded so far.
    const std::vector<AudioRecord>& records() const { return records_; }
    // What was heard since the last look: the records since the previous
    // drain. The headless dump and the tests look so alike.
    std::vector<AudioRecord> drain();

    bool musicPlaying() const { return !musicFile_.empty(); }
    bool jinglePlaying() const { return !jingleFile_.empty(); }
    bool effectPlaying() const { return !effectFile_.empty(); }
    // What plays there, or empty.
    const std::string& musicFile() const { return musicFile_; }
    const std::string& jingleFile() const { return jingleFile_; }
    const std::string& effectFile() const { return effectFile_; }

private:
    void record(std::string action, std::string file, Voice voice, double volume, double fadeMs = 0);

    const Clock& clock_;
    Audio* inner_;
    std::vector<AudioRecord> records_;
    std::size_t drained_ = 0;
    double master_ = 1, effect_ = 1;
    int musicChannel_ = kMusicChannel;
    std::string musicFile_, jingleFile_, effectFile_;
};

}  // namespace engine

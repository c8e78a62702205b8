/*
 * Turns calls on the audio interface into a growing log of timestamped records, passing them first
 * to an inner backend if there is one. Volumes are clamped and stored here, so a play record
 * carries the level in force when the call came. The file names kept for music, jingle and effect
 * double as playing flags: a play sets one, a stop clears it.
 */
#include "engine/audio/audio_recording.h"

namespace engine {

void RecordingAudio::record(std::string action, std::string file, Voice voice, double volume, double fadeMs) {
    records_.push_back({clock_.nowMs(), std::move(action), std::move(file), voice, volume, fadeMs});
}

std::vector<AudioRecord> RecordingAudio::drain() {
    // Only the index moves; records_ keeps everything. With 5 records and drained_ at 3, this
    // returns the last 2 and sets drained_ to 5.
    std::vector<AudioRecord> out(records_.begin() + static_cast<std::ptrdiff_t>(drained_), records_.end());
    drained_ = records_.size();
    return out;
}

int RecordingAudio::playMusic(const std::string& file, double fadeInMs) {
    // The channel is remembered so that stopChannel can recognise the music by it.
    musicChannel_ = inner_ ? inner_->playMusic(file, fadeInMs) : kMusicChannel;
    musicFile_ = file;
    record("play", file, Voice::Music, master_, fadeInMs > 0 ? fadeInMs : 0);
    return musicChannel_;
}

void RecordingAudio::playJingle(const std::string& file) {
    if (inner_) inner_->playJingle(file);
    jingleFile_ = file;
    record("play", file, Voice::Jingle, master_);
}

void RecordingAudio::playEffect(const std::string& file) {
    if (inner_) inner_->playEffect(file);
    effectFile_ = file;
    record("play", file, Voice::Effect, effect_);
}

void RecordingAudio::playEvent(const std::string& file) {
    if (inner_) inner_->playEvent(file);
    record("play", file, Voice::Event, 1);
}

void RecordingAudio::stopChannel(int channel, double fadeMs) {
    // A negative channel is neither forwarded nor recorded.
    if (channel < 0) return;
    if (inner_) inner_->stopChannel(channel, fadeMs);
    Voice voice = Voice::Event;
    // Compared first, so the id playMusic returned means music whatever its number; an id matching
    // none of the three is recorded as an event sound.
    if (channel == musicChannel_) {
        voice = Voice::Music;
        musicFile_.clear();
    } else if (channel == kJingleChannel) {
        voice = Voice::Jingle;
        jingleFile_.clear();
    } else if (channel == kEffectChannel) {
        voice = Voice::Effect;
        effectFile_.clear();
    }
    record("stop", "", voice, 0, fadeMs > 0 ? fadeMs : 0);
}

void RecordingAudio::stopEffect() {
    if (inner_) inner_->stopEffect();
    effectFile_.clear();
    record("stopEffect", "", Voice::Effect, 0);
}

void RecordingAudio::stopAll() {
    if (inner_) inner_->stopAll();
    musicFile_.clear();
    jingleFile_.clear();
    effectFile_.clear();
    record("stopAll", "", Voice::Event, 0);
}

void RecordingAudio::setMasterVolume(double v) {
    master_ = clampVolume(v);
    if (inner_) inner_->setMasterVolume(master_);
    record("master", "", Voice::Music, master_);
}

void RecordingAudio::setEffectVolume(double v) {
    effect_ = clampVolume(v);
    if (inner_) inner_->setEffectVolume(effect_);
    record("effectVolume", "", Voice::Effect, effect_);
}

}  // namespace engine

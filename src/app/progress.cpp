#include "app/progress.h"

#include <charconv>
#include <cmath>

namespace quadrivo {

using engine::Folder;

std::optional<double> numberValue(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::nullopt;
    std::size_t last = text.find_last_not_of(blanks);
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    double v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> starsOfCompletion(const std::string& savedText) {
    auto v = numberValue(savedText);
    if (!v) return std::nullopt;
    for (int stars = 3; stars >= 0; --stars)
        if (*v == 1000.0 * stars) return stars;
    return std::nullopt;
}

std::string starScoreFile(int level) { return "lev" + std::to_string(level) + "starscore.txt"; }
std::string highScoreFile(int level) { return "lev" + std::to_string(level) + "highscore.txt"; }

const std::vector<SavedFile>& startupFileOrder() {
    static const std::vector<SavedFile> order = [] {
        std::vector<SavedFile> v;
        auto doc = [&](std::string name, std::string def) {
            v.push_back({Folder::Documents, std::move(name), std::move(def)});
        };
        for (int n = 1; n <= 9; ++n) doc(starScoreFile(n), "-1");
        doc(kSoundOnFile, "0");
        doc(kSoundOffFile, "1");
        doc(kMusicOnFile, "0");
        doc(kMusicOffFile, "1");
        for (int n = 1; n <= 9; ++n) doc(highScoreFile(n), "0");
        v.push_back({Folder::Temporary, kIntroFile, "0"});
        for (int n = 10; n <= kLevelCount; ++n) {
            doc(starScoreFile(n), "-1");
            doc(highScoreFile(n), "0");
        }
        doc(kFinalLevelFile, "0");
        doc(kSwipeFile, "0");
        return v;
    }();
    return order;
}

namespace {

// The names of the saved files of one folder.
std::vector<std::string> savedNames(Folder folder) {
    std::vector<std::string> names;
    for (const SavedFile& f : startupFileOrder())
        if (f.folder == folder) names.push_back(f.name);
    return names;
}

}  // namespace

void Progress::startupPass() {
    std::vector<std::string> written = savedNames(Folder::Documents);
    written.push_back(kWinRecordFile);
    storage_.removeLeftovers(Folder::Documents, written);
    storage_.removeLeftovers(Folder::Temporary, savedNames(Folder::Temporary));
    // A win came before any reset the same folder saw after it.
    storage_.finishTogether(Folder::Documents, kWinRecordFile, savedNames(Folder::Documents));
    if (storage_.state(Folder::Documents, kResetMarkerFile) == engine::FileState::Present) resetGame();

    SoundSettings& s = shared_.sound;
    auto flagFor = [&](const std::string& name) -> int* {
        if (name == kSoundOnFile) return &s.soundon;
        if (name == kSoundOffFile) return &s.soundoff;
        if (name == kMusicOnFile) return &s.musicon;
        if (name == kMusicOffFile) return &s.musicoff;
        return nullptr;
    };
    for (const SavedFile& f : startupFileOrder()) {
        if (f.folder == Folder::Temporary) {
            setIntro(0);
            continue;
        }
        int* flag = flagFor(f.name);
        const int def = static_cast<int>(*engine::parseNumber(f.defaultValue));
        switch (storage_.state(f.folder, f.name)) {
            case engine::FileState::Missing:
                storage_.write(f.folder, f.name, f.defaultValue);
                if (flag) *flag = def;
                break;
            case engine::FileState::LeftAlone:
                // Nobody can tell what it holds: the default stands in for
                // it, and the file stays as it is.
                if (flag) *flag = def;
                break;
            case engine::FileState::Present:
                // A flag that holds no number, or neither 0 nor 1, reads as
                // its default; the file itself is left as it is.
                if (flag) {
                    auto v = numberValue(storage_.readWhole(f.folder, f.name).value_or(""));
                    *flag = v && (*v == 0 || *v == 1) ? static_cast<int>(*v) : def;
                }
                break;
        }
    }
    // A pair left equal (a kill between its two writes, or a hand edit) is
    // made complementary again from the flag that gates playback, and the
    // other file is rewritten to match.
    if (s.soundon == s.soundoff) {
        s.soundon = 1 - s.soundoff;
        storage_.write(Folder::Documents, kSoundOnFile, std::to_string(s.soundon));
    }
    if (s.musicon == s.musicoff) {
        s.musicon = 1 - s.musicoff;
        storage_.write(Folder::Documents, kMusicOnFile, std::to_string(s.musicon));
    }
}

bool Progress::resetGame() {
    // Should the run end half way, or a write fail, the next start-up finds
    // the marker and writes them all again. Without the marker a reset cut
    // short could not be finished: none is begun.
    if (!storage_.createMarker(Folder::Documents, kResetMarkerFile)) {
        if (storage_.console) storage_.console("Reset Game not begun: its marker cannot be written");
        return false;
    }
    // A win's saves not yet finished are older than the reset: they go.
    bool done = storage_.removeMarker(Folder::Documents, kWinRecordFile);
    auto reset = [&](const std::string& name, const char* text) {
        done = storage_.writtenOrLeftAlone(Folder::Documents, name, text) && done;
    };
    for (int n = 1; n <= kLevelCount; ++n) {
        reset(starScoreFile(n), "-1");
        reset(highScoreFile(n), "0");
    }
    reset(kFinalLevelFile, "0");
    reset(kSwipeFile, "0");
    return done && storage_.removeMarker(Folder::Documents, kResetMarkerFile);
}

void Progress::saveWin(int level, std::optional<long long> highScore, std::optional<long long> starScore) {
    engine::Storage::Files files;
    if (highScore) files.emplace_back(highScoreFile(level), std::to_string(*highScore));
    if (starScore) files.emplace_back(starScoreFile(level), std::to_string(*starScore));
    storage_.writeTogether(Folder::Documents, kWinRecordFile, files);
}

namespace {

// Sets one flag pair (on = 1 - off) and writes both of its files, the off
// file first or second as the caller's screen does it.
void writePair(engine::Storage& storage, int& on, int& off, bool enabled, const char* onFile,
               const char* offFile, bool offFileFirst) {
    off = enabled ? 1 : 0;
    on = 1 - off;
    auto writeOn = [&] { storage.write(Folder::Documents, onFile, std::to_string(on)); };
    auto writeOff = [&] { storage.write(Folder::Documents, offFile, std::to_string(off)); };
    if (offFileFirst) {
        writeOff();
        writeOn();
    } else {
        writeOn();
        writeOff();
    }
}

}  // namespace

void Progress::setSound(bool effectsOn, bool offFileFirst) {
    SoundSettings& s = shared_.sound;
    writePair(storage_, s.soundon, s.soundoff, effectsOn, kSoundOnFile, kSoundOffFile, offFileFirst);
}

void Progress::setMusic(bool musicOn, bool offFileFirst) {
    SoundSettings& s = shared_.sound;
    writePair(storage_, s.musicon, s.musicoff, musicOn, kMusicOnFile, kMusicOffFile, offFileFirst);
}

void Progress::setIntro(int value) {
    shared_.introval = value;
    storage_.write(Folder::Temporary, kIntroFile, std::to_string(value));
}

long long Progress::starScore(int level) const {
    auto stars = starsOfCompletion(starScoreText(level));
    return stars ? 1000LL * *stars : -1;
}

long long Progress::highScore(int level) const {
    auto text = storage_.readLine(Folder::Documents, highScoreFile(level));
    auto v = text ? numberValue(*text) : std::nullopt;
    if (!v || *v < 0 || *v > kHighScoreCeiling || *v != std::floor(*v)) return 0;
    return static_cast<long long>(*v);
}

long long Progress::tutorialFlag() const { return storage_.readNumberOr(Folder::Documents, kSwipeFile, 0); }

long long Progress::finalLevelFlag() const {
    auto v = numberValue(storage_.readWhole(Folder::Documents, kFinalLevelFile).value_or(""));
    return v && (*v == 1 || *v == 2) ? static_cast<long long>(*v) : 0;
}

std::string Progress::starScoreText(int level) const {
    return storage_.readLine(Folder::Documents, starScoreFile(level)).value_or("-1");
}

void Progress::writeNumber(const std::string& file, long long value) {
    storage_.write(Folder::Documents, file, std::to_string(value));
}

}  // namespace quadrivo

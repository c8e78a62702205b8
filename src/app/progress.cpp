#include "app/progress.h"

#include <charconv>
#include <cmath>
#include <set>
#include <utility>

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

const engine::SaveList& resetGameFiles() {
    static const engine::SaveList files = [] {
        engine::SaveList v;
        for (int n = 1; n <= kLevelCount; ++n) {
            v.emplace_back(starScoreFile(n), "-1");
            v.emplace_back(highScoreFile(n), "0");
        }
        v.emplace_back(kFinalLevelFile, "0");
        v.emplace_back(kSwipeFile, "0");
        return v;
    }();
    return files;
}

namespace {

// Which level's file `name` is, and whether its star score or its high score.
struct LevelFile {
    int level;
    bool stars;
};
std::optional<LevelFile> levelFileOf(const std::string& name) {
    for (int n = 1; n <= kLevelCount; ++n) {
        if (name == starScoreFile(n)) return LevelFile{n, true};
        if (name == highScoreFile(n)) return LevelFile{n, false};
    }
    return std::nullopt;
}

}  // namespace

bool progressValueFits(const std::string& name, const std::string& text) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Only the plain spelling the game writes: no blanks, signs, zeros in
    // front, fractions or bytes after the digits.
    if (ec != std::errc() || end != text.data() + text.size() || text != std::to_string(v)) return false;
    if (auto file = levelFileOf(name))
        return file->stars ? v == -1 || (v >= 0 && v <= 3000 && v % 1000 == 0) : v >= 0 && v <= kHighScoreCeiling;
    if (name == kFinalLevelFile || name == kSwipeFile) return v >= 0 && v <= 2;
    return false;
}

std::optional<long long> progressValue(const std::string& name, const std::string& text) {
    if (auto file = levelFileOf(name)) {
        if (file->stars) {
            auto stars = starsOfCompletion(engine::firstLine(text));
            return stars ? 1000LL * *stars : -1;
        }
        auto v = numberValue(engine::firstLine(text));
        if (!v || *v < 0 || *v > kHighScoreCeiling || *v != std::floor(*v)) return 0;
        return static_cast<long long>(*v);
    }
    if (name == kSwipeFile) return engine::parseNumber(text).value_or(0);
    if (name == kFinalLevelFile) {
        auto v = numberValue(text);
        return v && (*v == 1 || *v == 2) ? static_cast<long long>(*v) : 0;
    }
    return std::nullopt;
}

std::string pairedFile(const std::string& name) {
    auto file = levelFileOf(name);
    if (!file) return "";
    return file->stars ? highScoreFile(file->level) : starScoreFile(file->level);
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

Progress::Progress(engine::Storage& storage, SharedValues& shared)
    : storage_(storage),
      shared_(shared),
      journal_(storage, Folder::Documents, kJournalFile, {progressValueFits, progressValue, pairedFile}) {}

void Progress::startupPass() {
    if (storage_.documents().empty() && storage_.console)
        storage_.console("progress cannot be saved: there is no folder for the saves (neither XDG_DATA_HOME nor HOME "
                         "names an absolute folder); the game plays on without saving");
    std::vector<std::string> written = savedNames(Folder::Documents);
    for (const char* record : {kJournalFile, kWinRecordFile}) written.push_back(record);
    storage_.removeLeftovers(Folder::Documents, written);
    storage_.removeLeftovers(Folder::Temporary, savedNames(Folder::Temporary));
    // What the last run could not write whole comes first, then what an
    // older game left: a win before any reset the same folder saw after it.
    journal_.load();
    journal_.adopt(kWinRecordFile);
    if (storage_.state(Folder::Documents, kResetMarkerFile) == engine::FileState::Present) {
        journal_.save(resetGameFiles(), engine::Journal::Guard::Elsewhere);
        if (journal_.holds(resetGameFiles())) storage_.removeMarker(Folder::Documents, kResetMarkerFile);
    }

    SoundSettings& s = shared_.sound;
    auto flagFor = [&](const std::string& name) -> int* {
        if (name == kSoundOnFile) return &s.soundon;
        if (name == kSoundOffFile) return &s.soundoff;
        if (name == kMusicOnFile) return &s.musicon;
        if (name == kMusicOffFile) return &s.musicoff;
        return nullptr;
    };
    // The flags whose file could not be read now: their pair is not mended
    // from a default.
    std::set<int*> unread;
    for (const SavedFile& f : startupFileOrder()) {
        if (f.folder == Folder::Temporary) {
            setIntro(0);
            continue;
        }
        int* flag = flagFor(f.name);
        const int def = static_cast<int>(*engine::parseNumber(f.defaultValue));
        // A flag is read here; every other file only looked at.
        const engine::Storage::Contents saved =
            flag ? storage_.read(f.folder, f.name) : engine::Storage::Contents{storage_.state(f.folder, f.name), {}};
        switch (saved.state) {
            case engine::FileState::Missing:
                // One the journal is still to write gets its save, not the default.
                if (!journal_.pending(f.name)) storage_.write(f.folder, f.name, f.defaultValue);
                if (flag) *flag = def;
                break;
            case engine::FileState::LeftAlone:
                // Nobody can tell what it holds: the default stands in for
                // it, and the file stays as it is.
                if (flag) *flag = def;
                break;
            case engine::FileState::NotReadYet:
                if (flag) {
                    *flag = def;
                    unread.insert(flag);
                }
                break;
            case engine::FileState::Present:
                // A flag that holds no number, or neither 0 nor 1, reads as
                // its default; the file itself is left as it is.
                if (flag) {
                    auto v = numberValue(saved.text.value_or(""));
                    *flag = v && (*v == 0 || *v == 1) ? static_cast<int>(*v) : def;
                }
                break;
        }
    }
    // A pair left equal (a kill between its two writes, or a hand edit) is
    // made complementary again from the flag that gates playback, and the
    // other file is rewritten to match.
    if (s.soundon == s.soundoff && !unread.count(&s.soundon) && !unread.count(&s.soundoff)) {
        s.soundon = 1 - s.soundoff;
        storage_.write(Folder::Documents, kSoundOnFile, std::to_string(s.soundon));
    }
    if (s.musicon == s.musicoff && !unread.count(&s.musicon) && !unread.count(&s.musicoff)) {
        s.musicon = 1 - s.musicoff;
        storage_.write(Folder::Documents, kMusicOnFile, std::to_string(s.musicon));
    }
}

bool Progress::resetGame() {
    // Should the run end half way, or a write fail, the journal names what
    // is left, for the next save or start-up. Without it a reset cut short
    // could not be finished: none is begun.
    const engine::Journal::Result done = journal_.save(resetGameFiles(), engine::Journal::Guard::Required);
    if (done == engine::Journal::Result::NotBegun) {
        if (storage_.console) storage_.console("Reset Game not begun: the saves journal cannot be written");
        return false;
    }
    // A win's record of the older form is older than the reset: it goes.
    if (storage_.state(Folder::Documents, kWinRecordFile) == engine::FileState::Present)
        storage_.removeMarker(Folder::Documents, kWinRecordFile);
    resetOwed_ = done != engine::Journal::Result::Written;
    return !resetOwed_;
}

void Progress::cancelReset() {
    if (!std::exchange(resetOwed_, false)) return;
    std::vector<std::string> drop;
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string star = starScoreFile(n), high = highScoreFile(n);
        if (journal_.pending(star) == "-1" && journal_.pending(high) == "0") {
            drop.push_back(star);
            drop.push_back(high);
        }
    }
    for (const char* flag : {kFinalLevelFile, kSwipeFile})
        if (journal_.pending(flag) == "0") drop.push_back(flag);
    journal_.discard(drop);
    if (storage_.state(Folder::Documents, kResetMarkerFile) == engine::FileState::Present)
        storage_.removeMarker(Folder::Documents, kResetMarkerFile);
}

void Progress::saveWin(int level, long long highScore, long long starScore) {
    engine::SaveList files;
    // A high score of 0 is never better than a saved one, and the journal
    // writes it whatever the file holds (it is Reset Game's): it is saved
    // only over one that reads 0 now.
    const std::string high = highScoreFile(level);
    if (highScore > 0 || journal_.savedWorth(high) == 0) files.emplace_back(high, std::to_string(highScore));
    files.emplace_back(starScoreFile(level), std::to_string(starScore));
    journal_.save(files);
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

std::optional<std::string> Progress::readProgress(const std::string& name) const {
    if (auto pending = journal_.pending(name)) return pending;
    return storage_.readWhole(Folder::Documents, name);
}

long long Progress::readValue(const std::string& name) const {
    return *progressValue(name, readProgress(name).value_or(""));
}

long long Progress::starScore(int level) const { return readValue(starScoreFile(level)); }
long long Progress::highScore(int level) const { return readValue(highScoreFile(level)); }
long long Progress::tutorialFlag() const { return readValue(kSwipeFile); }
long long Progress::finalLevelFlag() const { return readValue(kFinalLevelFile); }

std::string Progress::starScoreText(int level) const {
    auto text = readProgress(starScoreFile(level));
    return text ? engine::firstLine(*text) : "-1";
}

void Progress::writeNumber(const std::string& file, long long value) { journal_.save({{file, std::to_string(value)}}); }

void Progress::endOfRun() {
    // With nowhere to save, the start said so already.
    if (storage_.documents().empty()) return;
    const engine::Journal::Unsaved unsaved = journal_.finish();
    if (unsaved.kept.empty() && unsaved.lost.empty()) return;
    // Each part named with its fate: what the journal keeps, then what is lost.
    std::string console, player;
    auto name = [&](const engine::SaveList& files, const char* fate, const char* toPlayer) {
        if (files.empty()) return;
        std::string names;
        for (const auto& [file, text] : files) names += (names.empty() ? "" : ", ") + file + " (" + text + ")";
        console += (console.empty() ? "" : "; ") + names + "; " + fate;
        player += (player.empty() ? "" : "\n") + names + ".\n" + toPlayer;
    };
    name(unsaved.kept, "the saves journal keeps them, and each start tries them again", "Each start tries it again.");
    name(unsaved.lost, "they are lost", "It is lost.");
    if (storage_.console)
        storage_.console("progress not saved at the end of the run, in " + storage_.documents().string() + ": " +
                         console);
    if (storage_.player)
        storage_.player("Some progress could not be saved in " + storage_.documents().string() + ":\n" + player);
}

}  // namespace quadrivo

#include "app/progress.h"

namespace quadrivo {

using engine::Folder;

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

void Progress::startupPass() {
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
        auto text = storage_.readWhole(f.folder, f.name);
        if (!text) {
            // Missing, or unreadable: created with its default.
            storage_.write(f.folder, f.name, f.defaultValue);
            if (flag) *flag = static_cast<int>(*engine::parseNumber(f.defaultValue));
        } else if (flag) {
            // A flag that holds no number, or neither 0 nor 1, reads as its
            // default; the file itself is left as it is.
            auto v = engine::parseNumber(*text);
            long long def = *engine::parseNumber(f.defaultValue);
            *flag = static_cast<int>(v && (*v == 0 || *v == 1) ? *v : def);
        }
    }
    // A pair left equal (a crash between its two writes, or a hand edit) is
    // made complementary again from the flag that gates playback.
    if (s.soundon == s.soundoff) s.soundon = 1 - s.soundoff;
    if (s.musicon == s.musicoff) s.musicon = 1 - s.musicoff;
}

void Progress::resetGame() {
    for (int n = 1; n <= kLevelCount; ++n) {
        storage_.write(Folder::Documents, starScoreFile(n), "-1");
        storage_.write(Folder::Documents, highScoreFile(n), "0");
    }
    storage_.write(Folder::Documents, kFinalLevelFile, "0");
    storage_.write(Folder::Documents, kSwipeFile, "0");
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
    return storage_.readNumberOr(Folder::Documents, starScoreFile(level), -1);
}

long long Progress::highScore(int level) const {
    return storage_.readNumberOr(Folder::Documents, highScoreFile(level), 0);
}

long long Progress::tutorialFlag() const { return storage_.readNumberOr(Folder::Documents, kSwipeFile, 0); }

long long Progress::finalLevelFlag() const {
    return storage_.readNumberOr(Folder::Documents, kFinalLevelFile, 0);
}

std::string Progress::starScoreText(int level) const {
    return storage_.readLine(Folder::Documents, starScoreFile(level)).value_or("-1");
}

void Progress::writeNumber(const std::string& file, long long value) {
    storage_.write(Folder::Documents, file, std::to_string(value));
}

}  // namespace quadrivo

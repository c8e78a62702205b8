// The saved progress and settings: one number per file in the documents
// folder (and myfile.txt in the temporary folder), the values in memory that
// stand for them while the game runs, the start-up pass and Reset Game.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/journal.h"
#include "engine/storage/storage.h"

namespace quadrivo {

inline constexpr int kLevelCount = 30;

std::string starScoreFile(int level);  // "lev7starscore.txt"
std::string highScoreFile(int level);  // "lev7highscore.txt"
inline constexpr const char* kSoundOnFile = "soundison.txt";
inline constexpr const char* kSoundOffFile = "soundisoff.txt";
inline constexpr const char* kMusicOnFile = "musicison.txt";
inline constexpr const char* kMusicOffFile = "musicisoff.txt";
inline constexpr const char* kSwipeFile = "swipefile.txt";
inline constexpr const char* kFinalLevelFile = "finallevelfile.txt";
inline constexpr const char* kIntroFile = "myfile.txt";  // temporary folder
// Every progress save not yet written whole: a win's two scores, a reset, a
// flag (engine::Journal). A start-up that finds it writes what it names.
inline constexpr const char* kJournalFile = "saves.journal";
// What the game left before it kept a journal, still finished at start-up:
// the marker of a Reset Game cut short, and the record of a win's two scores.
inline constexpr const char* kResetMarkerFile = "resetgame.pending";
inline constexpr const char* kWinRecordFile = "levelwin.pending";

// The highest high score that is taken as one: more than any level can give
// (its star bonus and its whole par time in bonus), far less than what a
// damaged file holds.
inline constexpr long long kHighScoreCeiling = 999999;

// The number a saved text stands for, read whole as a decimal number
// ("3000", "3000.0", " 0 ", "3e3"); nothing for a text that is no number
// ("", "abc", "12abc", "+5", "0x7D0").
std::optional<double> numberValue(const std::string& text);

// How many stars a saved best star score stands for (0 to 3), or nothing when
// it is no completion at all (-1, another number, no number).
std::optional<int> starsOfCompletion(const std::string& savedText);

struct SavedFile {
    engine::Folder folder;
    std::string name;
    std::string defaultValue;
};

// Every saved file in the order the start-up pass takes them.
const std::vector<SavedFile>& startupFileOrder();

// The 62 files Reset Game writes, in its order, with their reset values.
const engine::SaveList& resetGameFiles();

// The value a progress file's text stands for, as the game reads it (see
// Progress's reads; "" reads as the file's default). Nothing for a name that
// is no progress file. A progress save keeps the best by it: one that would
// lower it is not written (but for the defaults, which Reset Game writes).
std::optional<long long> progressValue(const std::string& name, const std::string& text);

// The other file of a level's pair (its star score's high score, and the
// other way round): the two are written whole or not at all. "" for another.
std::string pairedFile(const std::string& name);

// Whether a text is one the game itself saves to a progress file: a whole
// number, written plainly, in the file's range (a star score only in the
// star steps, a high score up to kHighScoreCeiling, a flag 0 to 2). False
// for any other name.
bool progressValueFits(const std::string& name, const std::string& text);

// The four sound and music flags, each 0 or 1, the pairs complementary:
// effects play while soundoff is 1; music is audible while musicoff is 1.
struct SoundSettings {
    int soundon = 0;
    int soundoff = 1;
    int musicon = 0;
    int musicoff = 1;
    bool effectsOn() const { return soundoff == 1; }
    bool musicOn() const { return musicoff == 1; }
};

// The values every scene shares for the run.
struct SharedValues {
    SoundSettings sound;
    int introval = 0;
    // The best star scores as the level select last read them, kept as
    // text; index 0 is level 1.
    std::array<std::string, kLevelCount> levStarScore;
    // Where the last touch a level's swipe handler saw began: kept from
    // touch to touch and from level to level.
    double beginX = 0, beginY = 0;
    bool touchBegun = false;  // whether any such touch has begun in this run
    SharedValues() { levStarScore.fill("-1"); }
};

class Progress {
public:
    Progress(engine::Storage& storage, SharedValues& shared);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Once per launch: the leftovers of writes cut short are removed (while
    // the storage holds the documents lock), the journal's pending saves are
    // written, then a win's record and a Reset Game's marker of the older
    // form are finished; every missing file (but one the journal is still
    // to write) is created with
    // its default (one that is there but cannot be read is left alone), the
    // sound and music flags are loaded, the intro flag set to 0 and "0"
    // written to myfile.txt. A pair found not complementary is repaired from
    // soundoff / musicoff, the flags that gate playback, in memory and in the
    // other file of the pair.
    void startupPass();

    // Writes the 62 progress files in order, as one save through the
    // journal; no value in memory changes. The journal names them until every
    // one is written (or left alone), so that the next save or start-up
    // finishes the reset after a failure or a kill. When the journal's file
    // cannot be written nothing is reset. True when every file was reset.
    bool resetGame();
    // The answer No to a reset that failed: what it has not yet written is
    // dropped, so nothing saved from now on is reset later; a level whose
    // pair it had begun still gets the other file, so the pair stays whole.
    void cancelReset();

    // A completed level's saves, the high score file first, then the star
    // score file, each when it is at least what the file holds, weighed
    // against the file as it is read now (or once it can be read): both or
    // neither, across a kill, and none of it before the journal names both.
    void saveWin(int level, long long highScore, long long starScore);

    // Sets both flags of a pair and writes both files, in the order given.
    void setSound(bool effectsOn, bool offFileFirst);
    void setMusic(bool musicOn, bool offFileFirst);

    void setIntro(int value);

    // Tolerant reads: a missing, empty or non-numeric file reads as its
    // default, and so does a value the file cannot really hold, so that the
    // next completion replaces it: a star score that is no star step (-1, 0,
    // 1000, 2000, 3000) reads -1, as the level select counts it not
    // completed; a high score that is negative, not whole or above
    // kHighScoreCeiling reads 0; a final-level flag other than 0, 1 or 2
    // reads 0. A file that cannot be read now reads as its default too, on
    // screen only: saves weigh what it holds once it is read.
    long long starScore(int level) const;
    long long highScore(int level) const;
    long long tutorialFlag() const;
    long long finalLevelFlag() const;
    std::string starScoreText(int level) const;  // as a line, for the level select

    // Saves one progress file through the journal.
    void writeNumber(const std::string& file, long long value);

    // At the end of the run: the saves still pending are tried once more;
    // what still cannot be written is named on the console and to the
    // player, with what of it each start tries again and what is lost.
    void endOfRun();

    engine::Storage& storage() { return storage_; }
    engine::Journal& journal() { return journal_; }
    SharedValues& shared() { return shared_; }

private:
    // A progress file's text: what the journal is still to write, else what
    // the file holds.
    std::optional<std::string> readProgress(const std::string& name) const;
    long long readValue(const std::string& name) const;

    engine::Storage& storage_;
    SharedValues& shared_;
    engine::Journal journal_;
    bool resetOwed_ = false;  // a reset failed and is still pending
};

}  // namespace quadrivo

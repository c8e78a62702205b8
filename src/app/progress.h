// The saved progress and settings: one number per file in the documents
// folder (and myfile.txt in the temporary folder), the values in memory that
// stand for them while the game runs, the start-up pass and Reset Game.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/storage.h"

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

struct SavedFile {
    engine::Folder folder;
    std::string name;
    std::string defaultValue;
};

// Every saved file in the order the start-up pass takes them.
const std::vector<SavedFile>& startupFileOrder();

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
    Progress(engine::Storage& storage, SharedValues& shared) : storage_(storage), shared_(shared) {}

    // Once per launch: every missing (or unreadable) file is created with its
    // default, the sound and music flags are loaded, the intro flag set to 0
    // and "0" written to myfile.txt. A pair found not complementary is
    // repaired from soundoff / musicoff, the flags that gate playback.
    void startupPass();

    // Writes the 62 progress files in order; no value in memory changes.
    void resetGame();

    // Sets both flags of a pair and writes both files, in the order given.
    void setSound(bool effectsOn, bool offFileFirst);
    void setMusic(bool musicOn, bool offFileFirst);

    void setIntro(int value);

    // Tolerant reads: a missing, empty or non-numeric file reads as its default.
    long long starScore(int level) const;
    long long highScore(int level) const;
    long long tutorialFlag() const;
    long long finalLevelFlag() const;
    std::string starScoreText(int level) const;  // as a line, for the level select

    void writeNumber(const std::string& file, long long value);

    engine::Storage& storage() { return storage_; }
    SharedValues& shared() { return shared_; }

private:
    engine::Storage& storage_;
    SharedValues& shared_;
};

}  // namespace quadrivo

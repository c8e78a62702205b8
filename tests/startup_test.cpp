/*
 * Launches a game session on temporary folders and checks which files the launch writes, in what
 * order, and what state the game then holds. The usual pattern is to run one session to create the
 * files, end it, change files on disk as a damaged or interrupted run would leave them, and launch
 * again. A write log, hooked to the storage before start-up runs, records file names in the order
 * they are written, so a test can see that a file was left alone as well as that one was
 * rewritten. Later tests call the progress object directly for resets, number reading and play
 * without a save folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/config.h"
#include "app/progress.h"
#include "support.h"

using namespace quadrivo;
using namespace testing_support;

// Pairs each screen size with the settings it must give. Height 500 with adaptive scaling belongs
// to quotients of exactly 3:2 or 4:3; the other shapes here get 480 and letterboxing. 1501 / 1000
// = 1.501 guards the edge: a quotient rounded to one decimal would take it for 1.5 and choose the
// wrong row.
TEST(ContentSettings, ChosenByTheExactQuotientOfHeightOverWidth) {
    struct Case {
        int w, h;
        double height;
        Scaling scaling;
        bool alignLeft, variants;
        int frameRate;
    };
    const Case cases[] = {
        {640, 960, 500, Scaling::Adaptive, true, false, 5},    // exactly 1.5
        {1200, 1800, 500, Scaling::Adaptive, true, false, 5},  // exactly 1.5
        {768, 1024, 500, Scaling::Adaptive, false, true, 0},   // exactly 4/3
        {540, 960, 480, Scaling::Letterbox, false, false, 5},  // 1.777...
        {480, 800, 480, Scaling::Letterbox, false, false, 5},  // 1.666...
        {1000, 1501, 480, Scaling::Letterbox, false, false, 5},  // 1.501, close to 1.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ContentSettings s = contentSettingsFor(c.w, c.h);
        EXPECT_EQ(s.width, 320);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.scaling, c.scaling);
        EXPECT_EQ(s.alignLeft, c.alignLeft);
        EXPECT_EQ(s.imageVariants, c.variants);
        EXPECT_EQ(s.frameRateSetting, c.frameRate);
        EXPECT_FALSE(s.showRuntimeErrors);
    }
}

TEST(StartUp, FirstLaunchCreatesEveryFileWithItsDefaultInOrder) {
    TempDir docs, temp;
    WriteLog log;
    Session* seen = nullptr;
    SessionOptions o = optionsFor(docs, temp);
    // The hook runs while the session is still being constructed, ahead of the start-up writes, so
    // attaching the log here catches the first of them. Attached after the constructor returned,
    // it would miss them all.
    o.beforeStart = [&](Session& s) {
        seen = &s;
        log.attach(s.storage());
    };
    Session session(o);
    ASSERT_EQ(seen, &session);

    std::vector<std::string> expected;
    for (const SavedFile& f : startupFileOrder()) expected.push_back(f.name);
    EXPECT_EQ(log.names(), expected);
    // Pins the length separately, because the comparison above takes its expectation from the same
    // table and would still pass if an entry were dropped from it.
    ASSERT_EQ(expected.size(), 67u);  // 66 documents files and myfile.txt

    std::set<std::string> onDisk;
    // Lists the folder itself, so a stray file beside the expected ones shows up too. myfile.txt
    // lives in the temporary folder, hence 66 here and not 67.
    for (const auto& e : std::filesystem::directory_iterator(docs.path())) onDisk.insert(e.path().filename());
    EXPECT_EQ(onDisk.size(), 66u);
    for (const SavedFile& f : startupFileOrder()) {
        auto dir = f.folder == engine::Folder::Documents ? docs.path() : temp.path();
        EXPECT_EQ(readFile(dir / f.name), f.defaultValue) << f.name;
    }
    // Literal values, independent of the table the loop above reads its defaults from. Note the
    // sense of the flag: soundisoff.txt holds 1 while effects are on.
    EXPECT_EQ(readFile(docs / "lev1starscore.txt"), "-1");
    EXPECT_EQ(readFile(docs / "soundisoff.txt"), "1");
    const SoundSettings& s = session.game().shared().sound;
    EXPECT_TRUE(s.effectsOn());
    EXPECT_TRUE(s.musicOn());
    EXPECT_EQ(session.game().shared().introval, 0);
}

TEST(StartUp, LaterLaunchKeepsPresentFilesAndRecreatesMissingOnes) {
    // The first session sits in its own scope so that it has ended before the files are edited;
    // the second launch then finds a full set.
    TempDir docs, temp;
    { Session first(optionsFor(docs, temp)); }
    // A consistent muted pair: the off file at 0 means no effects, and the on file is its
    // complement. Because the pair agrees, start-up has no reason to rewrite either one.
    writeFile(docs / "soundison.txt", "1");
    writeFile(docs / "soundisoff.txt", "0");
    writeFile(docs / "lev3starscore.txt", "3000");
    writeFile(temp / "myfile.txt", "1");
    std::filesystem::remove(docs / "lev5starscore.txt");

    WriteLog log;
    SessionOptions o = optionsFor(docs, temp);
    o.beforeStart = [&](Session& s) { log.attach(s.storage()); };
    Session session(o);
    // Just two writes: the deleted score file, and myfile.txt, which is put back to 0 at launch
    // even though it was present with 1. The edited lev3 score does not appear, so it was not even
    // rewritten with its own value.
    EXPECT_EQ(log.names(), (std::vector<std::string>{"lev5starscore.txt", "myfile.txt"}));
    EXPECT_EQ(readFile(docs / "lev5starscore.txt"), "-1");
    EXPECT_EQ(readFile(docs / "lev3starscore.txt"), "3000");
    EXPECT_EQ(readFile(temp / "myfile.txt"), "0");
    EXPECT_FALSE(session.game().shared().sound.effectsOn());  // muted stays muted
    EXPECT_TRUE(session.game().shared().sound.musicOn());
}

// The off file decides playback and the on file is corrected to 1 minus it. In the second row
// soundisoff is 0, so effects are off and soundison becomes 1; musicisoff is 1, so music plays and
// musicison drops from 1 to 0. In the last row the sound pair 1/0 already agrees, so only
// musicison is written.
TEST(StartUp, DamagedSoundFilesAreReadTolerantlyAndPairsRepaired) {
    struct Case {
        const char *soundon, *soundoff, *musicon, *musicoff;
        bool effects, music;
        std::vector<std::string> repaired;  // rewritten, once each, to match the other file
    };
    const Case cases[] = {
        {"", "", "", "", true, true, {}},                                    // empty: the defaults
        {"x", "0", "1", "1", false, true, {"soundison.txt", "musicison.txt"}},  // not a number; a pair both 1
        {"0", "0", "0", "0", false, false, {"soundison.txt", "musicison.txt"}},  // playback follows the off flag
        {"1", "1", "1", "1", true, true, {"soundison.txt", "musicison.txt"}},
        {"1", "0", "0", "0", false, false, {"musicison.txt"}},
    };
    for (const Case& c : cases) {
        TempDir docs, temp;
        { Session first(optionsFor(docs, temp)); }
        writeFile(docs / "soundison.txt", c.soundon);
        writeFile(docs / "soundisoff.txt", c.soundoff);
        writeFile(docs / "musicison.txt", c.musicon);
        writeFile(docs / "musicisoff.txt", c.musicoff);
        WriteLog log;
        SessionOptions o = optionsFor(docs, temp);
        o.beforeStart = [&](Session& s) { log.attach(s.storage()); };
        Session session(o);
        const SoundSettings& s = session.game().shared().sound;
        SCOPED_TRACE(std::string(c.soundon) + "/" + c.soundoff + "/" + c.musicon + "/" + c.musicoff);
        EXPECT_EQ(s.effectsOn(), c.effects);
        EXPECT_EQ(s.musicOn(), c.music);
        EXPECT_EQ(s.soundon, 1 - s.soundoff);
        EXPECT_EQ(s.musicon, 1 - s.musicoff);
        std::vector<std::string> written = log.names();
        // myfile.txt is written at each launch whatever the sound files hold, so it is taken out
        // before comparing the repairs.
        std::erase(written, "myfile.txt");
        EXPECT_EQ(written, c.repaired);
        // Files are compared with memory only where a repair took place. A launch that repairs
        // nothing leaves the text as it found it, which need not spell the number now held in
        // memory.
        if (!c.repaired.empty()) {
            EXPECT_EQ(readFile(docs / "soundison.txt"), std::to_string(s.soundon));
            EXPECT_EQ(readFile(docs / "soundisoff.txt"), std::to_string(s.soundoff));
            EXPECT_EQ(readFile(docs / "musicisoff.txt"), std::to_string(s.musicoff));
            EXPECT_EQ(readFile(docs / "musicison.txt"), std::to_string(s.musicon));
        }
    }
}

// A kill between a write's temporary file and its rename leaves the file
// behind; start-up removes exactly those, by the writer's own pattern.
TEST(StartUp, RemovesTheLeftoversOfCutWritesAndNothingElse) {
    TempDir docs, temp;
    { Session first(optionsFor(docs, temp)); }
    const std::vector<std::string> leftovers = {".soundisoff.txt.AbC123", ".lev30highscore.txt.zzzzzz"};
    // Near misses of the pattern, which is a dot, a known file name, a dot and six letters or
    // digits. In turn: five characters, a character that is neither letter nor digit, an unknown
    // name, no leading dot, seven characters, a level past 30, and an ordinary file.
    const std::vector<std::string> others = {
        ".soundisoff.txt.AbC12",  ".soundisoff.txt.AbC12!", ".notours.txt.AbC123", "soundisoff.txt.AbC123",
        ".soundisoff.txt.AbC1234", ".lev31starscore.txt.AbC123", "notes.txt"};
    for (const auto& n : leftovers) writeFile(docs / n, "1");
    for (const auto& n : others) writeFile(docs / n, "keep");
    std::filesystem::create_directory(docs / ".swipefile.txt.ABCDEF");  // not a file the writer makes
    writeFile(temp / ".myfile.txt.Q1w2E3", "0");
    WriteLog log;
    SessionOptions o = optionsFor(docs, temp);
    o.beforeStart = [&](Session& s) { log.attach(s.storage()); };
    Session session(o);
    for (const auto& n : leftovers) EXPECT_FALSE(std::filesystem::exists(docs / n)) << n;
    EXPECT_FALSE(std::filesystem::exists(temp / ".myfile.txt.Q1w2E3"));
    for (const auto& n : others) EXPECT_EQ(readFile(docs / n), "keep") << n;
    EXPECT_TRUE(std::filesystem::is_directory(docs / ".swipefile.txt.ABCDEF"));
    // The removals do not pass through the log; a clean-up that rewrote the real files would show
    // here as extra names.
    EXPECT_EQ(log.names(), std::vector<std::string>{"myfile.txt"});
}

// Reset Game marks its start and its end: a marker found at start-up is a
// reset cut short, written again in full before anything is read.
TEST(StartUp, AResetCutShortIsFinishedBeforeTheFilesAreRead) {
    TempDir docs, temp;
    { Session first(optionsFor(docs, temp)); }
    // The state of a reset stopped part way: level 1 is already back to its default, level 2 and
    // the final level file are not. The sound pair is muted and consistent, so it adds no repair
    // to the write count below.
    writeFile(docs / "lev1starscore.txt", "-1");
    writeFile(docs / "lev2starscore.txt", "3000");
    writeFile(docs / "finallevelfile.txt", "2");
    writeFile(docs / "soundisoff.txt", "0");
    writeFile(docs / "soundison.txt", "1");
    writeFile(docs / kResetMarkerFile, "");
    WriteLog log;
    SessionOptions o = optionsFor(docs, temp);
    o.beforeStart = [&](Session& s) { log.attach(s.storage()); };
    Session session(o);
    // 62 is two score files for each of 30 levels plus two single files. Level 1 is written again
    // although it already held its default, since the reset starts over and does not resume.
    ASSERT_EQ(log.names().size(), 63u);  // the 62 of Reset Game, then myfile.txt
    EXPECT_EQ(log.names().back(), "myfile.txt");
    EXPECT_EQ(readFile(docs / "lev2starscore.txt"), "-1");
    EXPECT_EQ(readFile(docs / "finallevelfile.txt"), "0");
    EXPECT_EQ(readFile(docs / "soundisoff.txt"), "0");
    EXPECT_FALSE(session.game().shared().sound.effectsOn());
    EXPECT_FALSE(std::filesystem::exists(docs / kResetMarkerFile));

    // The game's own Reset Game leaves no marker behind.
    session.game().progress().resetGame();
    EXPECT_FALSE(std::filesystem::exists(docs / kResetMarkerFile));
}

// A win's two saves cut short leave their record; the start-up writes both
// before anything else, and before a reset cut short after it, which then
// resets them as it would have.
TEST(StartUp, AWinCutShortIsFinishedFirstAndAResetAfterItStillResetsIt) {
    for (bool resetAfter : {false, true}) {
        SCOPED_TRACE(resetAfter ? "a reset cut short after it" : "alone");
        TempDir docs, temp;
        { Session first(optionsFor(docs, temp)); }
        // The record holds file name and value on alternating lines, in the order the two saves
        // are to be made.
        writeFile(docs / kWinRecordFile, "lev4highscore.txt\n5077\nlev4starscore.txt\n2000\n");
        if (resetAfter) writeFile(docs / kResetMarkerFile, "");
        WriteLog log;
        SessionOptions o = optionsFor(docs, temp);
        o.beforeStart = [&](Session& s) { log.attach(s.storage()); };
        Session session(o);
        const auto names = log.names();
        // Alone, the count is the two saves plus myfile.txt, 3; with the reset it is 2 + 62 + 1 =
        // 65. This must be an ASSERT, because the next check reads the first two names and would
        // run past the end of a shorter list.
        ASSERT_EQ(names.size(), resetAfter ? 65u : 3u);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 2),
                  (std::vector<std::string>{"lev4highscore.txt", "lev4starscore.txt"}));
        EXPECT_EQ(names.back(), "myfile.txt");
        EXPECT_EQ(readFile(docs / "lev4highscore.txt"), resetAfter ? "0" : "5077");
        EXPECT_EQ(readFile(docs / "lev4starscore.txt"), resetAfter ? "-1" : "2000");
        // A record left on disk would be applied again at the next launch and could put an old
        // score over a newer one.
        EXPECT_FALSE(std::filesystem::exists(docs / kWinRecordFile));
        EXPECT_FALSE(std::filesystem::exists(docs / kResetMarkerFile));
    }
}

TEST(StartUp, TitleFadesInAndHandsOverToTheMainMenuAtThreeSeconds) {
    TempDir docs, temp;
    Session session(optionsFor(docs, temp));
    auto* title = session.rt().overlay().find("title");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->alpha, 0);
    session.wait(1500);
    // Half the alpha at 1500 ms, half way to the hand-over at 3000.
    EXPECT_NEAR(title->alpha, 0.5, 0.01);
    // The back key during the fade does nothing and does not move the hand-over.
    session.key("back");
    // Waits to an absolute time, so the check lands 50 ms before the hand-over however much time
    // the key press used. The next wait of 100 ms ends 50 ms after it.
    session.wait(2950 - session.now());
    EXPECT_NE(session.rt().overlay().find("title"), nullptr);
    EXPECT_EQ(session.sceneName(), "");
    session.wait(100);
    EXPECT_EQ(session.rt().overlay().find("title"), nullptr);  // removed as the fade begins
    EXPECT_EQ(session.sceneName(), "mainmenu");
    EXPECT_TRUE(session.rt().scenes().transitioning());
    session.wait(1000);
    EXPECT_FALSE(session.rt().scenes().transitioning());
}

TEST(StartUp, TheBackKeyReleaseIsConsumedForTheWholeRunAndNothingElse) {
    TempDir docs, temp;
    Session session(optionsFor(docs, temp));
    engine::Runtime& rt = session.rt();
    EXPECT_TRUE(rt.keys.deliver({"back", engine::KeyPhase::Up}));
    EXPECT_FALSE(rt.keys.deliver({"back", engine::KeyPhase::Down}));
    EXPECT_FALSE(rt.keys.deliver({"a", engine::KeyPhase::Up}));
    // Six seconds goes well past the title and the change to the main menu, so the last check
    // shows that the key handling outlives both.
    session.wait(6000);
    EXPECT_TRUE(rt.keys.deliver({"back", engine::KeyPhase::Up}));
}

TEST(Progress, ResetGameWritesTheSixtyTwoProgressFilesInOrderAndNothingElse) {
    TempDir docs, temp;
    Session session(optionsFor(docs, temp));
    // Muted before the log is attached, so these writes stay out of the list, and away from the
    // default, so a reset that touched the settings would be noticed below.
    session.game().progress().setSound(false, true);
    WriteLog log;
    log.attach(session.storage());
    writeFile(docs / "lev4highscore.txt", "4321");
    session.game().progress().resetGame();
    std::vector<std::string> expected;
    // The two files of a level are written together, star score first, before the next level
    // begins.
    for (int n = 1; n <= 30; ++n) {
        expected.push_back(starScoreFile(n));
        expected.push_back(highScoreFile(n));
    }
    expected.push_back("finallevelfile.txt");
    expected.push_back("swipefile.txt");
    EXPECT_EQ(log.names(), expected);
    EXPECT_EQ(readFile(docs / "lev4highscore.txt"), "0");
    EXPECT_EQ(readFile(docs / "soundisoff.txt"), "0");  // settings untouched
    EXPECT_FALSE(session.game().shared().sound.effectsOn());
}

TEST(Progress, NumbersReadTolerantlyWithTheFileDefault) {
    TempDir docs, temp;
    Session session(optionsFor(docs, temp));
    Progress& p = session.game().progress();
    struct Case {
        const char* text;
        long long star, high;
    };
    // The same text goes into both files to show that the defaults differ: unreadable text gives
    // -1 for stars and 0 for the high score. A stored -1 is a valid star score, but as a high
    // score it reads as 0. The files change while the session runs, so each read has to reflect
    // the disk and not a value kept from start-up.
    for (const Case& c : {Case{"2000", 2000, 2000}, Case{"", -1, 0}, Case{"word", -1, 0}, Case{"-1", -1, 0}}) {
        writeFile(docs / "lev2starscore.txt", c.text);
        writeFile(docs / "lev2highscore.txt", c.text);
        EXPECT_EQ(p.starScore(2), c.star) << c.text;
        EXPECT_EQ(p.highScore(2), c.high) << c.text;
    }
    std::filesystem::remove(docs / "lev2starscore.txt");
    EXPECT_EQ(p.starScore(2), -1);
}

// With nowhere to save (no HOME), the game says so once and plays on: what
// it saves counts for the run, and nothing is written anywhere.
TEST(StartUp, WithNowhereToSaveTheConsoleSaysSoOnceAndPlayGoesOn) {
    TempDir temp, cwd;
    const auto before = std::filesystem::current_path();
    // Moves to an empty working directory, where a write by bare file name would land, so that the
    // emptiness check at the end can catch it.
    std::filesystem::current_path(cwd.path());
    engine::Storage storage{"", temp.path()};
    std::vector<std::string> console;
    storage.console = [&](const std::string& line) { console.push_back(line); };
    SharedValues shared;
    Progress progress(storage, shared);
    progress.startupPass();
    progress.saveWin(1, 5571, 3000);
    progress.writeNumber(kSwipeFile, 1);
    // Restored before the checks, as the working directory belongs to the whole process and later
    // tests would otherwise inherit a temporary folder.
    std::filesystem::current_path(before);
    // Counts lines that begin with the message; one is expected although the start-up pass, the
    // win and the number written after it all try to save.
    EXPECT_EQ(std::count_if(console.begin(), console.end(),
                            [](const std::string& l) { return l.rfind("progress cannot be saved", 0) == 0; }),
              1);
    EXPECT_EQ(progress.starScore(1), 3000);
    EXPECT_EQ(progress.tutorialFlag(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
}

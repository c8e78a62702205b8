// The saves against what real machines hold: files of every kind and
// content in a save's place, runs killed in the middle of a save, and a run
// by a user who cannot read what another left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/progress.h"
#include "level_support.h"
#include "menu_support.h"

using namespace quadrivo;
using namespace testing_support;
namespace fs = std::filesystem;
using engine::Folder;

namespace {

// The saves of one launch without the rest of the game: what the start-up
// pass and the level's reads and writes do to the documents folder, under
// the folder's lock as a launch holds it.
struct Saves {
    engine::Storage storage;
    SharedValues shared;
    Progress progress{storage, shared};
    WriteLog writes;
    std::vector<std::string> console;

    Saves(const fs::path& docs, const fs::path& temp) : storage(docs, temp) {
        writes.attach(storage);
        storage.console = [this](const std::string& line) { console.push_back(line); };
        storage.lockDocuments();
    }
    int consoleLinesNaming(const std::string& name) const {
        return static_cast<int>(std::count_if(console.begin(), console.end(), [&](const std::string& l) {
            return l.find("/" + name) != std::string::npos;
        }));
    }
};

// Every entry of a folder whose name begins with a dot: the writer's
// temporary files and nothing else, here.
std::vector<std::string> hiddenEntries(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string()[0] == '.') out.push_back(e.path().filename().string());
    return out;
}

bool runningAsRoot() { return ::geteuid() == 0; }

// No descriptor left for this process to open while it lives: every open
// fails with EMFILE, as when a process has used up its descriptors.
struct NoFreeDescriptors {
    rlimit old{};
    NoFreeDescriptors() {
        getrlimit(RLIMIT_NOFILE, &old);
        const int lowestFree = dup(0);
        if (lowestFree >= 0) close(lowestFree);
        rlimit none = old;
        none.rlim_cur = static_cast<rlim_t>(std::max(lowestFree, 0));
        setrlimit(RLIMIT_NOFILE, &none);
    }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;
    ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &old); }
};

// Whether strace is there and may trace a program here.
bool straceWorks() { return std::system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0; }

// A small tmpfs of the test's own, where the test may mount one (root with
// the right to mount); unmounted when the test ends.
struct SmallDisk {
    TempDir dir;
    bool mounted = false;
    explicit SmallDisk(const std::string& options)
        : mounted(runningAsRoot() &&
                  ::mount("tmpfs", dir.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {}
    ~SmallDisk() {
        if (mounted) ::umount2(dir.path().c_str(), MNT_DETACH);
    }
    // Writes a file until the disk takes no more.
    void fill(const fs::path& file) const {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
};

// The 62 files Reset Game writes, with the value it writes to each.
const engine::SaveList& resetFiles() { return resetGameFiles(); }

// Gives every file Reset Game writes a value of play; how many of them hold
// their reset value.
void play(const fs::path& docs) {
    for (const auto& [name, reset] : resetFiles()) writeFile(docs / name, reset == "-1" ? "3000" : "2");
}
int resetCount(const fs::path& docs) {
    int n = 0;
    for (const auto& [name, reset] : resetFiles()) n += readFile(docs / name) == reset;
    return n;
}

enum class Kind { Missing, Text, Folder, Pipe, Unreadable, Sparse3G, Link, DanglingLink, LinkLoop, LinkToFolder };
enum class AtStart { Created, Kept, LeftAlone };

// What stands in a save's place decides what the level reads, whether the
// start-up pass writes it, and whether the next completion's save replaces
// it. The save is the smallest a completion can bring (no star, a final
// score of 1), so a value that read too high would show as a save not made.
TEST(Saves, WhatAFileHoldsIsWhatTheLevelReadsAndWhatTheNextSaveReplaces) {
    struct Case {
        const char* what;
        bool star;  // the level's star score file, else its high score file
        Kind kind;
        std::string text;
        long long read;
        AtStart atStart;
    };
    const Case cases[] = {
        {"missing", true, Kind::Missing, "", -1, AtStart::Created},
        {"missing", false, Kind::Missing, "", 0, AtStart::Created},
        {"empty", true, Kind::Text, "", -1, AtStart::Kept},
        {"three stars", true, Kind::Text, "3000", 3000, AtStart::Kept},
        {"blank before", true, Kind::Text, " 3000", 3000, AtStart::Kept},
        {"line end after", true, Kind::Text, "3000\n", 3000, AtStart::Kept},
        {"plus sign", true, Kind::Text, "+1000", -1, AtStart::Kept},
        {"exponent, as the level select reads it", true, Kind::Text, "3e3", 3000, AtStart::Kept},
        {"decimal point", true, Kind::Text, "3000.0", 3000, AtStart::Kept},
        {"hexadecimal", true, Kind::Text, "0x7D0", -1, AtStart::Kept},
        {"garbage", true, Kind::Text, "\x01zq!", -1, AtStart::Kept},
        {"300 digits", true, Kind::Text, std::string(300, '1'), -1, AtStart::Kept},
        {"sparse 3 GB", true, Kind::Sparse3G, "", -1, AtStart::Kept},
        {"sparse 3 GB", false, Kind::Sparse3G, "", 0, AtStart::Kept},
        {"no star", true, Kind::Text, "0", 0, AtStart::Kept},
        {"one star", true, Kind::Text, "1000", 1000, AtStart::Kept},
        // No star step: the level select counts it no completion, and so
        // does the level, so that any completion replaces it.
        {"above three stars", true, Kind::Text, "5000", -1, AtStart::Kept},
        {"past 32 bits", true, Kind::Text, "2147483648", -1, AtStart::Kept},
        {"largest 64-bit", true, Kind::Text, "9223372036854775807", -1, AtStart::Kept},
        {"past 64 bits", true, Kind::Text, "99999999999999999999", -1, AtStart::Kept},
        {"negative", true, Kind::Text, "-5", -1, AtStart::Kept},
        {"between steps", true, Kind::Text, "1500", -1, AtStart::Kept},
        {"high score", false, Kind::Text, "5077", 5077, AtStart::Kept},
        {"high score, line end", false, Kind::Text, "5077\n", 5077, AtStart::Kept},
        {"highest taken", false, Kind::Text, "999999", 999999, AtStart::Kept},
        {"negative high score", false, Kind::Text, "-5", 0, AtStart::Kept},
        {"absurd high score", false, Kind::Text, "1000000", 0, AtStart::Kept},
        {"largest 64-bit high score", false, Kind::Text, "9223372036854775807", 0, AtStart::Kept},
        {"high score not whole", false, Kind::Text, "5077.5", 0, AtStart::Kept},
        {"high score garbage", false, Kind::Text, "many", 0, AtStart::Kept},
        // Nobody can tell what these hold: never read, never written over.
        {"folder", true, Kind::Folder, "", -1, AtStart::LeftAlone},
        {"named pipe", true, Kind::Pipe, "", -1, AtStart::LeftAlone},
        {"named pipe", false, Kind::Pipe, "", 0, AtStart::LeftAlone},
        {"unreadable", true, Kind::Unreadable, "3000", -1, AtStart::LeftAlone},
        {"unreadable", false, Kind::Unreadable, "5077", 0, AtStart::LeftAlone},
        // A link is read and saved through: its target is the save.
        {"symbolic link to a save", true, Kind::Link, "3000", 3000, AtStart::Kept},
        {"symbolic link to a save the next one replaces", true, Kind::Link, "5000", -1, AtStart::Kept},
        {"symbolic link that leads nowhere", true, Kind::DanglingLink, "", -1, AtStart::LeftAlone},
        {"symbolic link in a loop", false, Kind::LinkLoop, "", 0, AtStart::LeftAlone},
        {"symbolic link to a folder", true, Kind::LinkToFolder, "", -1, AtStart::LeftAlone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.star ? "star score: " : "high score: ") + c.what);
        // Permission bits do not stop root: the run as another user below
        // covers an unreadable save there.
        if (c.kind == Kind::Unreadable && runningAsRoot()) continue;
        TempDir root;
        const fs::path docs = root / "documents";
        fs::create_directory(docs);
        const std::string name = c.star ? starScoreFile(1) : highScoreFile(1);
        const fs::path file = docs / name;
        switch (c.kind) {
            case Kind::Missing: break;
            case Kind::Text: writeFile(file, c.text); break;
            case Kind::Folder: fs::create_directory(file); break;
            case Kind::Pipe: ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
            case Kind::Unreadable:
                writeFile(file, c.text);
                fs::permissions(file, fs::perms::none);
                break;
            case Kind::Sparse3G:
                writeFile(file, "");
                ASSERT_EQ(::truncate(file.c_str(), 3LL << 30), 0);
                break;
            case Kind::Link:
                writeFile(root / "elsewhere.txt", c.text);
                fs::create_symlink(root / "elsewhere.txt", file);
                break;
            case Kind::DanglingLink: fs::create_symlink(root / "elsewhere.txt", file); break;
            case Kind::LinkLoop:
                fs::create_symlink(root / "loop.txt", file);
                fs::create_symlink(file, root / "loop.txt");
                break;
            case Kind::LinkToFolder: fs::create_symlink(root.path(), file); break;
        }
        const auto before = fs::symlink_status(file).type();

        Saves saves(docs, root / "temporary");
        saves.progress.startupPass();
        const auto written = saves.writes.names();
        EXPECT_EQ(std::count(written.begin(), written.end(), name), c.atStart == AtStart::Created ? 1 : 0);
        const long long read = c.star ? saves.progress.starScore(1) : saves.progress.highScore(1);
        EXPECT_EQ(read, c.read);

        // The results' rule: saved when at least the value read.
        const long long save = c.star ? 0 : 1;
        if (save >= read) saves.progress.writeNumber(name, save);

        if (c.kind != Kind::Missing) {
            EXPECT_EQ(fs::symlink_status(file).type(), before);
        }
        if (c.atStart == AtStart::LeftAlone) {
            EXPECT_FALSE(fs::exists(root / "elsewhere.txt"));
            if (c.kind == Kind::Unreadable) {
                fs::permissions(file, fs::perms::owner_read);
                EXPECT_EQ(readFile(file), c.text);
            }
            EXPECT_EQ(saves.consoleLinesNaming(name), 1) << "said once, and only of this file";
        } else {
            EXPECT_EQ(readFile(file), save >= read ? std::to_string(save) : c.text);
            EXPECT_EQ(saves.consoleLinesNaming(name), 0);
        }
        EXPECT_EQ(hiddenEntries(docs), std::vector<std::string>{});
        EXPECT_EQ(hiddenEntries(root.path()), std::vector<std::string>{});
    }
}

// Writes a script that, from a fresh launch, opens the settings and resets
// the game, by the positions a session here finds its buttons at.
std::string resetGameScript() {
    TempDir docs, temp;
    writeFile(docs / starScoreFile(2), "2000");
    Session probe(optionsFor(docs, temp));
    std::string script;
    auto wait = [&](int ms) {
        probe.wait(ms);
        script += "wait " + std::to_string(ms) + "\n";
    };
    auto tap = [&](const std::string& name) {
        engine::DisplayObject* o = probe.object(name);
        if (!o) {
            ADD_FAILURE() << name;
            return;
        }
        script += "tap " + std::to_string(o->x) + " " + std::to_string(o->y) + "\n";
        probe.tap(o->x, o->y);
        wait(200);
    };
    wait(9000);  // the menu's buttons work from about 8200 ms
    tap("settingsButton");
    tap("resetgameButton");
    tap("yesButton");
    EXPECT_EQ(readFile(docs / starScoreFile(2)), "-1") << "the script resets the game";
    return script;
}

// As root: saves left by a run under sudo (root's, mode 0600) and a later
// run as an ordinary user who may write the folder. Otherwise: the user's
// own saves made unreadable. Either way the run, which resets the game,
// leaves the unreadable files as they were, byte for byte.
TEST(Saves, UnreadableSavesSurviveARunByAnotherUserByteForByte) {
    const bool root = runningAsRoot();
    if (root && std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv";
    const std::string script = resetGameScript();

    TempDir base;
    fs::permissions(base.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path docs = base / "documents", temp = base / "temporary";
    for (const auto& d : {docs, temp}) {
        fs::create_directory(d);
        fs::permissions(d, fs::perms::all);
    }
    writeFile(base / "script.txt", script);
    fs::permissions(base / "script.txt", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    {
        Saves first(docs, temp);
        first.progress.startupPass();
    }
    writeFile(docs / starScoreFile(1), "3000");
    writeFile(docs / highScoreFile(1), "5077");
    writeFile(docs / starScoreFile(2), "2000");
    const auto closed = root ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none;
    for (const auto& f : {starScoreFile(1), highScoreFile(1)}) fs::permissions(docs / f, closed);

    std::string command = std::string(root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") +
                          QUADRIVO_BINARY + " --headless --documents " + docs.string() + " --temp " +
                          temp.string() + " --script " + (base / "script.txt").string() + " >/dev/null 2>" +
                          (base / "err.txt").string();
    int status = std::system(command.c_str());
    const std::string err = readFile(base / "err.txt");
    if (root && WIFEXITED(status) && WEXITSTATUS(status) == 126) GTEST_SKIP() << "nobody cannot run the build";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;

    EXPECT_EQ(readFile(docs / starScoreFile(2)), "-1") << "the reset ran";
    for (const auto& [f, text] : {std::pair{starScoreFile(1), "3000"}, std::pair{highScoreFile(1), "5077"}}) {
        SCOPED_TRACE(f);
        struct stat st {};
        ASSERT_EQ(::stat((docs / f).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(fs::status(docs / f).permissions(), closed);
        fs::permissions(docs / f, fs::perms::owner_read);
        EXPECT_EQ(readFile(docs / f), text);
        const std::string said = "/" + f + " cannot be read";
        auto at = err.find(said);
        EXPECT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find(said, at + 1), std::string::npos) << "said once: " << err;
    }
    EXPECT_EQ(hiddenEntries(docs), std::vector<std::string>{});
}

// A pair's two files are written one after the other: a kill between them
// leaves them equal, and a kill inside a write leaves its temporary file.
// The next start-up mends both.
TEST(Saves, KillsDuringSoundTogglesLeaveFilesThatParseAndPairsTheNextStartMends) {
    TempDir docs, temp;
    {
        Saves first(docs.path(), temp.path());
        first.progress.startupPass();
    }
    std::mt19937 random(2024);
    for (int i = 0; i < 50; ++i) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Saves saves(docs.path(), temp.path());
            saves.progress.startupPass();
            for (int n = 0;; ++n) {
                saves.progress.setSound(n % 2 == 0, n % 3 == 0);
                saves.progress.setMusic(n % 2 == 1, n % 3 == 1);
            }
        }
        // The moment of the kill, not a timing to wait for.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Saves next(docs.path(), temp.path());
        next.progress.startupPass();
        SCOPED_TRACE("after kill " + std::to_string(i));
        for (const SavedFile& f : startupFileOrder()) {
            auto dir = f.folder == Folder::Documents ? docs.path() : temp.path();
            ASSERT_TRUE(numberValue(readFile(dir / f.name))) << f.name << " holds " << readFile(dir / f.name);
        }
        auto flag = [&](const char* name) { return *numberValue(readFile(docs / name)); };
        ASSERT_EQ(flag(kSoundOnFile), 1 - flag(kSoundOffFile));
        ASSERT_EQ(flag(kMusicOnFile), 1 - flag(kMusicOffFile));
        ASSERT_EQ(next.shared.sound.soundoff, flag(kSoundOffFile));
        ASSERT_EQ(next.shared.sound.musicoff, flag(kMusicOffFile));
        ASSERT_EQ(hiddenEntries(docs.path()), std::vector<std::string>{});
    }
}

// Reset Game writes 62 files; a kill at any moment among them leaves, once
// the next start-up has run, all of them reset or none.
TEST(Saves, ResetGameKilledAnywhereIsFinishedByTheNextStart) {
    TempDir docs, temp;
    {
        Saves first(docs.path(), temp.path());
        first.progress.startupPass();
    }
    // How long one reset takes here, to kill within it.
    play(docs.path());
    auto began = std::chrono::steady_clock::now();
    {
        Saves once(docs.path(), temp.path());
        once.progress.resetGame();
    }
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    ASSERT_EQ(resetCount(docs.path()), 62);

    std::mt19937 random(7);
    int cutShort = 0;
    for (int i = 0; i < 30; ++i) {
        play(docs.path());
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Saves saves(docs.path(), temp.path());
            char go = 1;
            (void)!write(ready[1], &go, 1);
            saves.progress.resetGame();
            _exit(0);
        }
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (took.count() + 1)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        int done = resetCount(docs.path());
        cutShort += done > 0 && done < 62;

        Saves next(docs.path(), temp.path());
        next.progress.startupPass();
        SCOPED_TRACE("after kill " + std::to_string(i) + " with " + std::to_string(done) + " reset");
        int after = resetCount(docs.path());
        ASSERT_TRUE(after == 0 || after == 62) << after << " of 62 reset";
        ASSERT_FALSE(fs::exists(docs / kResetMarkerFile));
        ASSERT_FALSE(fs::exists(docs / kJournalFile));
        ASSERT_EQ(hiddenEntries(docs.path()), std::vector<std::string>{});
    }
    RecordProperty("cutShort", cutShort);
}

// A three-star win over a star score no completion could have saved, and a
// high score no level could give, saves both, and the next level opens.
TEST(Saves, AThreeStarWinOverOutOfRangeScoresSavesThem) {
    level_support::LevelGame g({{starScoreFile(1), "5000"}, {highScoreFile(1), "9223372036854775807"}});
    g.enter("level1");
    const double t0 = g.winNow();
    g.until(t0 + 1550);
    EXPECT_EQ(readFile(g.docs / starScoreFile(1)), "3000");
    EXPECT_EQ(readFile(g.docs / highScoreFile(1)), std::to_string(static_cast<long long>(g.state("finalscore"))));
    g.s().goTo("levelselectscene");
    g.s().wait(100);
    auto* next = dynamic_cast<engine::Button*>(g.s().object("lev2screen"));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->enabled);
}

// A win saves its high score, then its star score. A kill at any of the
// renames or fsyncs around them leaves, once the next start-up has run, the
// old pair or the new one, never a high score without its completion.
TEST(Saves, AKillAtAnyRenameOrFsyncOfAWinLeavesTheOldPairOrTheNew) {
    if (!straceWorks()) GTEST_SKIP() << "no strace, or it may not trace here";
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary";
    writeFile(base / "win.txt", kWinLevelOneScript);
    std::set<long long> wonHighScores;
    int oldPairs = 0, newPairs = 0;
    for (const char* call : {"rename", "fsync"}) {
        for (int when = 1; when <= 8; ++when) {
            SCOPED_TRACE(std::string("killed at ") + call + " " + std::to_string(when));
            fs::remove_all(docs);
            {
                Saves first(docs, temp);
                first.progress.startupPass();
            }
            const std::string command = std::string("strace -qq -o /dev/null -e trace=") + call + " -e inject=" +
                                        call + ":signal=KILL:when=" + std::to_string(when) + " " +
                                        QUADRIVO_BINARY + " --headless --documents " + docs.string() + " --temp " +
                                        temp.string() + " --script " + (base / "win.txt").string() +
                                        " >/dev/null 2>&1";
            (void)!std::system(command.c_str());

            Saves next(docs, temp);
            next.progress.startupPass();
            const long long high = next.progress.highScore(1), star = next.progress.starScore(1);
            if (high == 0 && star == -1) {
                ++oldPairs;
            } else {
                EXPECT_EQ(star, 3000) << "high score " << high;
                EXPECT_GT(high, 0);
                wonHighScores.insert(high);
                ++newPairs;
            }
            EXPECT_FALSE(fs::exists(docs / kJournalFile));
            EXPECT_EQ(hiddenEntries(docs), std::vector<std::string>{});
        }
    }
    EXPECT_EQ(wonHighScores.size(), 1u) << "one win, one high score";
    EXPECT_GT(oldPairs, 0) << "no kill came before the win's saves";
    EXPECT_GT(newPairs, 0);
}

// A full disk takes no journal, and without it no reset begins. With room
// for the journal but not for the files, the journal names the reset, and
// the first start with room finishes it.
TEST(Saves, AResetOnAFullDiskIsNotBegunAndOneTheJournalHoldsIsFinishedByTheFirstStartWithRoom) {
    SmallDisk disk("size=1m");
    if (!disk.mounted) GTEST_SKIP() << "may not mount a tmpfs here";
    const fs::path docs = disk.dir / "documents", temp = disk.dir / "temporary";
    {
        Saves first(docs, temp);
        first.progress.startupPass();
    }
    play(docs);
    disk.fill(disk.dir / "filler");
    {
        Saves full(docs, temp);
        EXPECT_FALSE(full.progress.resetGame());
        EXPECT_TRUE(level_support::contains(full.console, "Reset Game not begun: the saves journal cannot be written"));
    }
    EXPECT_EQ(resetCount(docs), 0);
    EXPECT_FALSE(fs::exists(docs / kJournalFile));

    // One page: the journal's, none for a file.
    ASSERT_EQ(::truncate((disk.dir / "filler").c_str(), fs::file_size(disk.dir / "filler") - 4096), 0);
    {
        Saves onePage(docs, temp);
        EXPECT_FALSE(onePage.progress.resetGame());
        EXPECT_EQ(onePage.progress.starScore(1), -1) << "read as the reset saved it";
    }
    EXPECT_EQ(resetCount(docs), 0);
    EXPECT_TRUE(fs::exists(docs / kJournalFile));
    {
        Saves stillFull(docs, temp);
        stillFull.progress.startupPass();
        EXPECT_TRUE(fs::exists(docs / kJournalFile)) << "kept while the disk is full";
    }
    fs::remove(disk.dir / "filler");
    Saves withRoom(docs, temp);
    withRoom.progress.startupPass();
    EXPECT_EQ(resetCount(docs), 62);
    EXPECT_FALSE(fs::exists(docs / kJournalFile));
    EXPECT_EQ(hiddenEntries(docs), std::vector<std::string>{});
}

// Where the journal cannot be written, a reset could not be finished after
// a kill: none is begun, the console says so, and the prompt tells the
// player what Yes and No do; Yes then tries again.
TEST(Saves, AResetWhoseJournalCannotBeWrittenIsNotBegunAndThePromptSaysWhatEachAnswerDoes) {
    TempDir docs, temp;
    writeFile(docs / starScoreFile(2), "2000");
    Session s(optionsFor(docs, temp));
    s.wait(9000);  // the menu's buttons work from about 8200 ms
    for (const char* button : {"settingsButton", "resetgameButton"}) {
        tapObject(s, button);
        s.wait(200);
    }
    {
        SizeLimit limit(8);  // room for a value, not for the journal naming 62
        tapObject(s, "yesButton");
        s.wait(200);
    }
    EXPECT_EQ(readFile(docs / starScoreFile(2)), "2000");
    EXPECT_TRUE(level_support::contains(s.consoleLines(), "Reset Game not begun: the saves journal cannot be written"));
    auto* prompt = dynamic_cast<engine::Text*>(s.object("prompttext"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text, "Reset failed: the saves \ncannot be written. Yes \ntries again; No keeps \nwhat is not yet reset.");
    EXPECT_TRUE(shown(s, "yesButton"));
    EXPECT_TRUE(shown(s, "noButton"));

    tapObject(s, "yesButton");
    s.wait(200);
    EXPECT_EQ(readFile(docs / starScoreFile(2)), "-1");
    EXPECT_FALSE(shown(s, "prompttext"));
    EXPECT_TRUE(shown(s, "resetgameButton"));
    EXPECT_FALSE(fs::exists(docs / kJournalFile));
}

// The small folder the cases below start from: level 1 won with one star
// (3275 / 1000), level 2 open and not won (0 / -1), the rest as a first
// start leaves it.
void makeFixture(const fs::path& docs, const fs::path& temp) {
    fs::remove_all(docs);
    {
        Saves first(docs, temp);
        first.progress.startupPass();
    }
    writeFile(docs / highScoreFile(1), "3275");
    writeFile(docs / starScoreFile(1), "1000");
    writeFile(docs / highScoreFile(2), "0");
    writeFile(docs / starScoreFile(2), "-1");
}

// Every file of a folder and what it holds.
std::map<std::string, std::string> contentsOf(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename()] = readFile(e.path());
    return out;
}

// A damaged record, of either form, is dropped whole: nothing of it reaches
// the saves, and level 1 stays as it was.
TEST(Saves, ADamagedRecordIsDroppedWholeAndLevelOneStaysAsItWas) {
    const std::pair<std::string, std::string> damaged[] = {
        {"-5", "-3000"}, {"abc", "xyz"}, {"5571", "2500"}, {std::string("55\0" "71", 5), "3000"}, {"5571", "3000 "}};
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary";
    for (const char* record : {kJournalFile, kWinRecordFile}) {
        for (const auto& [high, star] : damaged) {
            SCOPED_TRACE(std::string(record) + ": " + high + " / " + star);
            makeFixture(docs, temp);
            const auto before = contentsOf(docs);
            writeFile(docs / record, highScoreFile(1) + "\n" + high + "\n" + starScoreFile(1) + "\n" + star + "\n");
            Saves next(docs, temp);
            next.progress.startupPass();
            EXPECT_EQ(contentsOf(docs), before);
            EXPECT_EQ(next.progress.starScore(1), 1000);
            EXPECT_EQ(next.consoleLinesNaming(record), 1);
        }
    }
}

// A game whose folder is taken away while it runs saves nothing into the
// folder now at that path, which may be another game's, and says so once.
TEST(Saves, AFolderRemovedOrReplacedWhileTheGameRunsGetsNoSaveOfIt) {
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        TempDir base;
        const fs::path docs = base / "documents", temp = base / "temporary";
        makeFixture(docs, temp);
        Saves game(docs, temp);
        game.progress.startupPass();
        fs::rename(docs, base / "moved");
        if (replaced) {
            Saves other(docs, temp);
            other.progress.startupPass();
        }
        const auto theirs = replaced ? contentsOf(docs) : std::map<std::string, std::string>{};
        game.progress.saveWin(1, 5571, 3000);
        game.progress.writeNumber(kFinalLevelFile, 1);
        game.progress.setSound(false, true);
        EXPECT_EQ(fs::exists(docs), replaced);
        if (replaced) {
            EXPECT_EQ(contentsOf(docs), theirs);
            Saves second(docs, temp);
            EXPECT_TRUE(second.storage.holdsLock()) << "the folder at the path is free for the game that made it";
        }
        EXPECT_EQ(readFile(base / "moved" / starScoreFile(1)), "1000");
        EXPECT_EQ(std::count_if(game.console.begin(), game.console.end(),
                                [](const std::string& l) { return l.find("was removed or replaced") != std::string::npos; }),
                  1);
    }
}

// The command that runs the game headless on a script, with its output
// thrown away, under strace with `strace` options when they are given.
std::string gameCommand(const fs::path& docs, const fs::path& temp, const fs::path& script,
                        const std::string& strace = "") {
    return (strace.empty() ? "" : "strace -qq -f " + strace + " ") + QUADRIVO_BINARY + " --headless --documents " +
           docs.string() + " --temp " + temp.string() + " --script " + script.string() + " >/dev/null 2>&1";
}

// Where, among a run's calls of `call`, each one naming `file` (by its path,
// or by the descriptor it uses; with `temporaryToo`, also a temporary file
// a write of it makes) comes, as strace counts them for an injection.
std::vector<int> placesOfCallsNaming(const std::string& call, const std::string& file, const fs::path& docs,
                                     const fs::path& temp, const fs::path& script, const fs::path& trace,
                                     bool temporaryToo = false) {
    (void)!std::system(gameCommand(docs, temp, script, "-y -o " + trace.string() + " -e trace=" + call).c_str());
    std::istringstream lines(readFile(trace));
    std::vector<int> places;
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" " + call + "(") == std::string::npos) continue;
        ++n;
        if (line.find("/" + file + "\"") != std::string::npos || line.find("/" + file + ">") != std::string::npos ||
            (temporaryToo && line.find("/." + file + ".") != std::string::npos))
            places.push_back(n);
    }
    return places;
}

// The first of them; 0 when none does.
int placeOfCallNaming(const std::string& call, const std::string& file, const fs::path& docs, const fs::path& temp,
                      const fs::path& script, const fs::path& trace) {
    const auto places = placesOfCallsNaming(call, file, docs, temp, script, trace);
    return places.empty() ? 0 : places.front();
}

constexpr const char* kWinLevelTwoScript =
    "goto level2\nkey left\nwait 1500\nkey up\nwait 1500\nkey right\nwait 1500\nkey down\nwait 1500\nkey right\n"
    "wait 4000\n";

// One failed rename in a win's saves, and the run plays on: a later save of
// the same level, or the next level's win, and then the next start, leave
// every save as a run without the failure leaves it.
TEST(Saves, AWinWhoseSaveFailedOnceIsKeptWithEverySaveAfterIt) {
    if (!straceWorks()) GTEST_SKIP() << "no strace, or it may not trace here";
    std::string ups = "key up\nwait 1500\n";
    for (int i = 0; i < 8; ++i) ups += "key up\nwait 300\n";
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        // One star, then three stars slowly: the second save is the star
        // score alone.
        {"a later win of the same level, lower but with more stars",
         "wait 4200\ngoto level1\n" + ups + "key right\nwait 1500\nkey down\nwait 1500\nkey left\nwait 4000\n" +
             "goto levelselectscene\nwait 1000\ngoto level1\nwait 40000\nkey up\nwait 1500\nkey right\nwait 1500\n"
             "key down\nwait 1500\nkey left\nwait 4000\n"},
        {"the next level's win", std::string(kWinLevelOneScript) + kWinLevelTwoScript},
    };
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary", script = base / "script.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(script, c.script);
        makeFixture(docs, temp);
        const int rename = placeOfCallNaming("rename", starScoreFile(1), docs, temp, script, base / "trace");
        ASSERT_GT(rename, 0);
        const auto unfailed = contentsOf(docs);
        ASSERT_EQ(unfailed.at(starScoreFile(1)), "3000");

        makeFixture(docs, temp);
        (void)!std::system(gameCommand(docs, temp, script,
                                       "-o /dev/null -e trace=rename -e inject=rename:error=EIO:when=" +
                                           std::to_string(rename))
                               .c_str());
        Saves next(docs, temp);
        next.progress.startupPass();
        EXPECT_EQ(contentsOf(docs), unfailed);
    }
}

// A reset whose rename fails part way, answered No, and then a win of level
// 1: the next start keeps the win, and the levels the reset had not reached;
// a level whose pair the reset had begun is reset whole.
TEST(Saves, AFailedResetAnsweredNoResetsNothingAfterwards) {
    if (!straceWorks()) GTEST_SKIP() << "no strace, or it may not trace here";
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary", script = base / "script.txt";
    std::string taps;
    {
        TempDir probeDocs, probeTemp;
        Session probe(optionsFor(probeDocs, probeTemp));
        probe.wait(9000);
        auto at = [&](const std::string& name) {
            engine::DisplayObject* o = probe.object(name);
            EXPECT_NE(o, nullptr) << name;
            return o ? "tap " + std::to_string(o->x) + " " + std::to_string(o->y) + "\nwait 200\n" : "";
        };
        taps += at("settingsButton");
        tapObject(probe, "settingsButton");
        probe.wait(200);
        taps += at("resetgameButton");
        tapObject(probe, "resetgameButton");
        probe.wait(200);
        taps += at("yesButton") + at("noButton");
    }
    writeFile(script, "wait 9000\n" + taps + std::string(kWinLevelOneScript).substr(std::string("wait 4200\n").size()));
    // The reset's journal is its first rename, then its files, level by
    // level, the star score first.
    struct Case {
        std::string failing;  // the file whose rename fails
        int lastReset;        // the last level the reset leaves reset
    };
    const Case cases[] = {
        {starScoreFile(5), 4},  // its 10th rename: level 5 not begun, left as it was
        {highScoreFile(5), 5},  // level 5 begun: its pair is finished, whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing + " fails");
        makeFixture(docs, temp);
        for (int n = 3; n <= kLevelCount; ++n) {
            writeFile(docs / highScoreFile(n), "1234");
            writeFile(docs / starScoreFile(n), "2000");
        }
        const auto before = contentsOf(docs);
        const int rename = placeOfCallNaming("rename", c.failing, docs, temp, script, base / "trace");
        ASSERT_GT(rename, 9);
        for (const auto& [name, text] : before) writeFile(docs / name, text);
        (void)!std::system(
            gameCommand(docs, temp, script,
                        "-o /dev/null -e trace=rename -e inject=rename:error=EIO:when=" + std::to_string(rename))
                .c_str());

        Saves next(docs, temp);
        next.progress.startupPass();
        EXPECT_EQ(next.progress.starScore(1), 3000) << "the win after the No";
        EXPECT_GT(next.progress.highScore(1), 0);
        for (int n = 3; n <= kLevelCount; ++n) {
            SCOPED_TRACE("level " + std::to_string(n));
            const bool reset = n <= c.lastReset;
            EXPECT_EQ(readFile(docs / highScoreFile(n)), reset ? "0" : "1234");
            EXPECT_EQ(readFile(docs / starScoreFile(n)), reset ? "-1" : "2000");
        }
        EXPECT_FALSE(fs::exists(docs / kJournalFile));
        EXPECT_EQ(hiddenEntries(docs), std::vector<std::string>{});
    }
}

// Runs shell commands, a few at a time, each to its end.
void runSideBySide(const std::vector<std::string>& commands) {
    constexpr std::size_t kAtOnce = 4;
    for (std::size_t first = 0; first < commands.size(); first += kAtOnce) {
        std::vector<pid_t> running;
        for (std::size_t i = first; i < std::min(commands.size(), first + kAtOnce); ++i) {
            pid_t pid = fork();
            if (pid == 0) {
                execl("/bin/sh", "sh", "-c", commands[i].c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid > 0) running.push_back(pid);
        }
        for (pid_t pid : running) waitpid(pid, nullptr, 0);
    }
}

// An open or a read of a level's saves that fails for a passing reason, at
// any of those the start-up, the level select, the level and its save make
// of the two files, and then a worse or a better win of the level: the
// next start finds what a run without the failure leaves, the best of the
// saved pair and the win's.
TEST(Saves, AReadThatFailsOnceNeverLetsAWorseWinReplaceTheBest) {
    if (!straceWorks()) GTEST_SKIP() << "no strace, or it may not trace here";
    const std::string start = "wait 4200\ngoto levelselectscene\nwait 500\ngoto level1\nkey up\nwait 1500\n";
    const std::string end = "key right\nwait 1500\nkey down\nwait 1500\nkey left\nwait 4000\n";
    std::string slowly = start;
    for (int i = 0; i < 8; ++i) slowly += "key up\nwait 300\n";
    struct Case {
        const char* what;
        std::string high, star;  // level 1's pair before the run
        std::string script;
        bool saves;  // whether the win is better
    };
    const Case cases[] = {
        {"a worse win: one star, slowly", "5571", "3000", slowly + end, false},
        {"a better win: three stars", "3275", "1000", start + end, true},
    };
    TempDir base;
    const fs::path script = base / "script.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(script, c.script);
        auto prepare = [&](const fs::path& docs, const fs::path& temp) {
            makeFixture(docs, temp);
            writeFile(docs / highScoreFile(1), c.high);
            writeFile(docs / starScoreFile(1), c.star);
        };
        const fs::path docs = base / "documents", temp = base / "temporary";
        prepare(docs, temp);
        const auto before = contentsOf(docs);
        (void)!std::system(gameCommand(docs, temp, script).c_str());
        const auto unfailed = contentsOf(docs);
        EXPECT_EQ(unfailed != before, c.saves);

        std::vector<std::string> what, commands;
        for (const std::string& file : {starScoreFile(1), highScoreFile(1)}) {
            for (const std::string call : {"openat", "read"}) {
                prepare(docs, temp);
                const auto places = placesOfCallsNaming(call, file, docs, temp, script, base / "trace");
                EXPECT_GE(places.size(), 3u) << call << " of " << file;
                for (int place : places) {
                    for (const char* err : {"EIO", "EMFILE", "ENOMEM"}) {
                        const std::string run = "run" + std::to_string(commands.size());
                        prepare(base / run, base / (run + "temp"));
                        what.push_back(call + " " + std::to_string(place) + " (of " + file + ") fails with " + err);
                        commands.push_back(gameCommand(base / run, base / (run + "temp"), script,
                                                       "-o /dev/null -e trace=" + call + " -e inject=" + call +
                                                           ":error=" + err + ":when=" + std::to_string(place)));
                    }
                }
            }
        }
        runSideBySide(commands);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            SCOPED_TRACE(what[i]);
            const std::string run = "run" + std::to_string(i);
            {
                Saves next(base / run, base / (run + "temp"));
                next.progress.startupPass();
            }
            EXPECT_EQ(contentsOf(base / run), unfailed);
            fs::remove_all(base / run);
            fs::remove_all(base / (run + "temp"));
        }
    }
}

// A win killed between its two files leaves level 1 at its new high score
// and its old stars, with the journal naming both. A start whose read of
// the journal fails once, for a passing reason, keeps it to read it once it
// can (at the end of that run, or at the next start), and the pair is
// whole after the start that follows; so too with a win's record of the
// older form.
TEST(Saves, AJournalWhoseReadFailsIsKeptAndTheStartAfterItMakesThePairWhole) {
    if (!straceWorks()) GTEST_SKIP() << "no strace, or it may not trace here";
    const std::string list = highScoreFile(1) + "\n5571\n" + starScoreFile(1) + "\n3000\n";
    struct Case {
        const char* what;
        const char* record;
        std::string text;
    };
    const Case cases[] = {
        {"the journal", kJournalFile, "saves journal, entries: 2\n" + list},
        {"a journal of the older build", kJournalFile, list},
        {"a win's record of the older form", kWinRecordFile, list},
    };
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary", script = base / "script.txt";
    writeFile(script, "wait 100\n");
    for (const Case& c : cases) {
        auto prepare = [&] {
            makeFixture(docs, temp);
            writeFile(docs / highScoreFile(1), "5571");
            writeFile(docs / c.record, c.text);
        };
        prepare();
        const int place = placeOfCallNaming("read", c.record, docs, temp, script, base / "trace");
        for (const char* err : {"EIO", "ENOMEM"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + err);
            ASSERT_GT(place, 0);
            prepare();
            (void)!std::system((gameCommand(docs, temp, script,
                                            "-o /dev/null -e trace=read -e inject=read:error=" + std::string(err) +
                                                ":when=" + std::to_string(place)) +
                                " 2>" + (base / "err.txt").string())
                                   .c_str());
            // Read once it can be: at the end of that run, or at the next start.
            const std::string said = readFile(base / "err.txt");
            EXPECT_NE(said.find(c.record + std::string(" cannot be read now")), std::string::npos) << said;
            EXPECT_EQ(said.find("dropped"), std::string::npos) << said;
            EXPECT_EQ(said.find("removed"), std::string::npos) << said;
            Saves next(docs, temp);
            next.progress.startupPass();
            EXPECT_EQ(readFile(docs / highScoreFile(1)), "5571");
            EXPECT_EQ(readFile(docs / starScoreFile(1)), "3000");
            EXPECT_FALSE(fs::exists(docs / c.record));
        }
    }
}

// Where the journal cannot be written (a folder in its place, or one write
// of it that fails), no file of a win is written before it can be: a kill
// at any rename or fsync of the run leaves level 1 with its old pair or the
// new one, never a high score without its stars.
TEST(Saves, AWinIsNotBegunBeforeItsJournalIsWrittenSoAKillLeavesAWholePair) {
    if (!straceWorks()) GTEST_SKIP() << "no strace, or it may not trace here";
    struct Case {
        const char* what;
        bool folder;
        const char* failing;  // the journal's call that fails once, or none
        std::vector<const char*> kills;
    };
    const Case cases[] = {
        {"a folder in the journal's place", true, nullptr, {"rename", "fsync"}},
        {"the journal's rename fails once", false, "rename", {"fsync"}},
        {"the journal's fsync fails once", false, "fsync", {"rename"}},
    };
    TempDir base;
    const fs::path script = base / "win.txt";
    writeFile(script, kWinLevelOneScript);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prepare = [&](const fs::path& docs) {
            fs::remove_all(docs);
            {
                Saves first(docs, base / "temporary");
                first.progress.startupPass();
            }
            if (c.folder) fs::create_directory(docs / kJournalFile);
        };
        std::string failure;
        if (c.failing) {
            prepare(base / "documents");
            const auto places = placesOfCallsNaming(c.failing, kJournalFile, base / "documents", base / "temporary",
                                                    script, base / "trace", true);
            ASSERT_FALSE(places.empty());
            failure = std::string(" -e inject=") + c.failing + ":error=EIO:when=" + std::to_string(places.front());
        }
        std::vector<std::string> what, commands;
        for (const char* kill : c.kills) {
            for (int when = 1; when <= 10; ++when) {
                const std::string run = "run" + std::to_string(commands.size());
                prepare(base / run);
                what.push_back(std::string("killed at ") + kill + " " + std::to_string(when));
                commands.push_back(gameCommand(base / run, base / (run + "temp"), script,
                                               "-o /dev/null -e trace=rename,fsync" + failure + " -e inject=" + kill +
                                                   ":signal=KILL:when=" + std::to_string(when)));
            }
        }
        runSideBySide(commands);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            SCOPED_TRACE(what[i]);
            const fs::path docs = base / ("run" + std::to_string(i));
            Saves next(docs, base / "temporary");
            next.progress.startupPass();
            const long long high = next.progress.highScore(1), star = next.progress.starScore(1);
            if (high != 0 || star != -1) {
                EXPECT_EQ(star, 3000) << "high score " << high;
                EXPECT_GT(high, 0);
            }
            EXPECT_EQ(fs::is_directory(docs / kJournalFile), c.folder);
            EXPECT_EQ(hiddenEntries(docs), std::vector<std::string>{});
        }
    }
}

// A folder in the journal's place: the console names it once, the wins of
// the run are read as saved while it lasts but none of their files is
// written, and the end of the run names what is lost, to the player too.
TEST(Saves, WithAFolderInTheJournalsPlaceTheWinsWaitAndTheEndOfTheRunNamesThem) {
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary";
    makeFixture(docs, temp);
    fs::create_directory(docs / kJournalFile);
    const auto before = contentsOf(docs);
    Saves game(docs, temp);
    std::vector<std::string> player;
    game.storage.player = [&](const std::string& text) { player.push_back(text); };
    game.progress.startupPass();
    game.progress.saveWin(1, 5571, 3000);
    game.progress.saveWin(2, 4800, 2000);
    EXPECT_EQ(game.progress.starScore(1), 3000);
    EXPECT_EQ(game.progress.highScore(2), 4800);
    EXPECT_EQ(contentsOf(docs), before);
    const std::string held = "saves journal " + (docs / kJournalFile).string() +
                             " is a folder: a save of several files waits in memory";
    EXPECT_EQ(std::count_if(game.console.begin(), game.console.end(),
                            [&](const std::string& l) { return l.rfind(held, 0) == 0; }),
              1);
    game.progress.endOfRun();
    EXPECT_TRUE(level_support::contains(
        game.console, "progress not saved at the end of the run, in " + docs.string() +
                          ": lev1highscore.txt (5571), lev1starscore.txt (3000), lev2highscore.txt (4800), "
                          "lev2starscore.txt (2000); they are lost"));
    ASSERT_EQ(player.size(), 1u);
    EXPECT_NE(player[0].find("lev2starscore.txt"), std::string::npos) << player[0];
    EXPECT_NE(player[0].find("It is lost."), std::string::npos) << player[0];
    EXPECT_EQ(contentsOf(docs), before);
}

// With a folder in the journal's place, a win that saved level 1's stars
// alone, and failed to, still waits when a better win of level 1 comes: the
// better win's star score is not written ahead of its high score on the
// older save's account. The older save is written alone once it can be; the
// better win waits, whole.
TEST(Saves, AWinWaitingForItsJournalIsNotBegunThroughAnOlderSaveOfTheSameFile) {
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary";
    makeFixture(docs, temp);
    fs::create_directory(docs / kJournalFile);
    Saves game(docs, temp);
    game.progress.startupPass();
    {
        SizeLimit tooSmall(3);
        game.progress.saveWin(1, 3000, 2000);  // the high score no better: the stars alone
    }
    EXPECT_EQ(readFile(docs / starScoreFile(1)), "1000");
    game.progress.saveWin(1, 5571, 3000);
    EXPECT_EQ(readFile(docs / highScoreFile(1)), "3275");
    EXPECT_EQ(readFile(docs / starScoreFile(1)), "2000");
    EXPECT_EQ(game.progress.starScore(1), 3000);
}

// A journal cut short at any byte (by a copy, a sync tool or a disk fault:
// the game never cuts its own) is dropped whole, with a console line, and
// level 1 keeps its old pair; only the whole journal gives it the new one.
TEST(Saves, AJournalCutAtAnyByteLeavesThePairOldOrNew) {
    const std::string journal =
        "saves journal, entries: 2\n" + highScoreFile(1) + "\n5571\n" + starScoreFile(1) + "\n3000\n";
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary";
    for (std::size_t length = 0; length <= journal.size(); ++length) {
        SCOPED_TRACE("the first " + std::to_string(length) + " bytes");
        makeFixture(docs, temp);
        writeFile(docs / kJournalFile, journal.substr(0, length));
        Saves next(docs, temp);
        next.progress.startupPass();
        const bool whole = length == journal.size();
        EXPECT_EQ(readFile(docs / highScoreFile(1)), whole ? "5571" : "3275");
        EXPECT_EQ(readFile(docs / starScoreFile(1)), whole ? "3000" : "1000");
        EXPECT_FALSE(fs::exists(docs / kJournalFile));
        EXPECT_EQ(next.consoleLinesNaming(kJournalFile), whole ? 0 : 1);
    }
}

// While a save's file cannot be opened at all (no descriptor left), a save
// that keeps the best waits; once the file can be read it is weighed
// against what the file holds: a worse value is never written, a better
// one is.
TEST(Saves, ASaveThatKeepsTheBestWaitsWhileItsFileCannotBeReadAndIsWeighedOnceItCan) {
    struct Case {
        std::string file, saved;
        long long value;
        std::string after;
    };
    const Case cases[] = {
        {starScoreFile(1), "3000", 2000, "3000"},  {starScoreFile(1), "1000", 2000, "2000"},
        {highScoreFile(1), "5571", 4000, "5571"},  {highScoreFile(1), "3275", 5571, "5571"},
        {kFinalLevelFile, "2", 1, "2"},            {kFinalLevelFile, "0", 1, "1"},
    };
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " holds " + c.saved + ", then " + std::to_string(c.value));
        makeFixture(docs, temp);
        writeFile(docs / c.file, c.saved);
        {
            Saves game(docs, temp);
            game.progress.startupPass();
            {
                NoFreeDescriptors none;
                game.progress.writeNumber(c.file, c.value);
            }
            EXPECT_EQ(readFile(docs / c.file), c.saved);
            game.progress.journal().flush();
            EXPECT_EQ(readFile(docs / c.file), c.after);
        }
        Saves next(docs, temp);
        next.progress.startupPass();
        EXPECT_EQ(readFile(docs / c.file), c.after);
    }
}

// At the end of a run the saves still pending are tried once more: what
// can be written then is, what cannot is named on the console and to the
// player. A disk with room for one more file keeps every win of the run
// in the journal, for the first start with room.
TEST(Saves, TheEndOfARunTriesThePendingSavesOnceMoreAndNamesWhatIsLeft) {
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary";
    for (bool room : {true, false}) {
        SCOPED_TRACE(room ? "room at the end" : "still no room");
        makeFixture(docs, temp);
        Saves game(docs, temp);
        std::vector<std::string> player;
        game.storage.player = [&](const std::string& text) { player.push_back(text); };
        game.progress.startupPass();
        SizeLimit limit(0);
        game.progress.saveWin(1, 5571, 3000);
        if (room) limit.set(kNoLimit);
        game.progress.endOfRun();
        EXPECT_EQ(readFile(docs / starScoreFile(1)), room ? "3000" : "1000");
        EXPECT_EQ(level_support::contains(game.console, "progress not saved at the end of the run, in " +
                                                            docs.string() +
                                                            ": lev1highscore.txt (5571), lev1starscore.txt (3000); "
                                                            "they are lost"),
                  !room);
        EXPECT_EQ(player.size(), room ? 0u : 1u);
    }

    SmallDisk disk("size=1m");
    if (!disk.mounted) GTEST_SKIP() << "may not mount a tmpfs here";
    const fs::path small = disk.dir / "documents", smallTemp = disk.dir / "temporary";
    makeFixture(small, smallTemp);
    disk.fill(disk.dir / "filler");
    ASSERT_EQ(::truncate((disk.dir / "filler").c_str(), fs::file_size(disk.dir / "filler") - 4096), 0);
    {
        Saves game(small, smallTemp);
        game.progress.saveWin(1, 5571, 3000);
        game.progress.saveWin(2, 4800, 2000);
        game.progress.endOfRun();
        EXPECT_TRUE(level_support::contains(
            game.console, "progress not saved at the end of the run, in " + small.string() +
                              ": lev1highscore.txt (5571), lev1starscore.txt (3000), lev2highscore.txt (4800), "
                              "lev2starscore.txt (2000); the saves journal keeps them, and each start tries them "
                              "again"));
    }
    fs::remove(disk.dir / "filler");
    Saves withRoom(small, smallTemp);
    withRoom.progress.startupPass();
    EXPECT_EQ(readFile(small / starScoreFile(1)), "3000");
    EXPECT_EQ(readFile(small / highScoreFile(2)), "4800");
    EXPECT_EQ(readFile(small / starScoreFile(2)), "2000");
    EXPECT_FALSE(fs::exists(small / kJournalFile));
}

// A journal naming a win already begun (a killed run's: the high score
// written, the stars not) is all that makes that pair whole. At the end of
// a run that can write nothing it is kept as it is, not removed to make room
// for a new one that then does not fit (or that a kill forestalls), and the
// end of the run says which saves it keeps and which are lost.
TEST(Saves, AtTheEndOfARunAJournalNamingABegunWinStaysForTheNextStart) {
    const std::string journal =
        "saves journal, entries: 2\n" + highScoreFile(1) + "\n5571\n" + starScoreFile(1) + "\n3000\n";
    TempDir base;
    const fs::path docs = base / "documents", temp = base / "temporary";
    makeFixture(docs, temp);
    writeFile(docs / highScoreFile(1), "5571");
    writeFile(docs / kJournalFile, journal);
    {
        Saves game(docs, temp);
        SizeLimit nothing(0);
        game.progress.startupPass();
        game.progress.saveWin(2, 4800, 2000);
        game.progress.endOfRun();
        EXPECT_EQ(readFile(docs / kJournalFile), journal);
        EXPECT_TRUE(level_support::contains(
            game.console, "progress not saved at the end of the run, in " + docs.string() +
                              ": lev1highscore.txt (5571), lev1starscore.txt (3000); the saves journal keeps them, "
                              "and each start tries them again; lev2highscore.txt (4800), lev2starscore.txt (2000); "
                              "they are lost"));
    }
    Saves next(docs, temp);
    next.progress.startupPass();
    EXPECT_EQ(readFile(docs / highScoreFile(1)), "5571");
    EXPECT_EQ(readFile(docs / starScoreFile(1)), "3000");
    EXPECT_FALSE(fs::exists(docs / kJournalFile));
}

// A star file that is a symbolic link is saved through it: the win is saved
// whole and level 2 opens. One that leads nowhere, or a folder in its
// place, is left alone, and so is the high score file with it: the player
// hears of it, once a run.
TEST(Saves, AWinIsSavedWholeThroughALinkedStarFileAndNotAtAllBesideOneLeftAlone) {
    enum class Put { Link, DanglingLink, Folder };
    struct Case {
        const char* what;
        Put put;
        const char* why;  // why the star file is left alone
    };
    const Case cases[] = {
        {"a link to a file elsewhere", Put::Link, ""},
        {"a link that leads nowhere", Put::DanglingLink, "is a symbolic link that leads nowhere"},
        {"a folder", Put::Folder, "is a folder"},
    };
    for (const auto& [what, put, why] : cases) {
        SCOPED_TRACE(what);
        TempDir elsewhere;
        level_support::LevelGame g;
        std::vector<std::string> player;
        g.s().storage().player = [&](const std::string& text) { player.push_back(text); };
        const fs::path star = g.docs / starScoreFile(1), target = elsewhere / "stars.txt";
        fs::remove(star);
        if (put == Put::Folder) {
            fs::create_directory(star);
        } else {
            if (put == Put::Link) writeFile(target, "-1");
            fs::create_symlink(target, star);
        }
        std::string finalScore;
        for (int win = 0; win < 2; ++win) {
            g.enter("level1");
            const double t0 = g.winNow();
            g.until(t0 + 1550);
            finalScore = std::to_string(static_cast<long long>(g.state("finalscore")));
        }
        if (put == Put::Link) {
            EXPECT_TRUE(fs::is_symlink(star));
            EXPECT_EQ(readFile(target), "3000");
            EXPECT_EQ(readFile(g.docs / highScoreFile(1)), finalScore);
            EXPECT_TRUE(player.empty());
            EXPECT_EQ(hiddenEntries(elsewhere.path()), std::vector<std::string>{});
        } else {
            EXPECT_EQ(readFile(g.docs / highScoreFile(1)), "0");
            EXPECT_EQ(fs::is_directory(fs::symlink_status(star)), put == Put::Folder);
            EXPECT_FALSE(fs::exists(target));
            EXPECT_TRUE(level_support::contains(g.s().consoleLines(),
                                                "cannot save " + (g.docs / highScoreFile(1)).string() +
                                                    ": it is saved together with " + star.string() + ", which " +
                                                    why + "; both stay as they are"));
            ASSERT_EQ(player.size(), 1u) << "once a run";
            EXPECT_NE(player[0].find(star.string()), std::string::npos) << player[0];
        }
        g.s().goTo("levelselectscene");
        g.s().wait(100);
        EXPECT_EQ(g.button("lev2screen").enabled, put == Put::Link);
    }
}

}  // namespace

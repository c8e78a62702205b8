#include "engine/storage/storage.h"

#include "engine/storage/journal.h"
#include "support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using engine::Folder;
using engine::Storage;
using testing_support::kNoLimit;
using testing_support::kTestFolderPrefix;
using testing_support::SizeLimit;

namespace {

// A storage over two fresh folders, removed afterwards.
struct StorageTest : ::testing::Test {
    fs::path root = Storage::makePrivateTemporary(kTestFolderPrefix);
    Storage storage{root / "documents", root / "temporary"};

    void TearDown() override { fs::remove_all(root); }

    void put(const std::string& name, const std::string& content) {
        std::ofstream(root / "documents" / name, std::ios::binary) << content;
    }
    std::string raw(const std::string& name) {
        std::ifstream in(root / "documents" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(StorageTest, ReadFormsAndTheFallback) {
    struct Case {
        const char* content;  // nullptr: no file
        std::optional<std::string> whole, line;
        std::optional<long long> number;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, std::nullopt, std::nullopt},
        {"", "", "", std::nullopt},
        {"abc", "abc", "abc", std::nullopt},
        {"-1", "-1", "-1", -1},
        {"3000", "3000", "3000", 3000},
        {"3000.0", "3000.0", "3000.0", 3000},
        {" 7", " 7", " 7", 7},
        {"12\n34", "12\n34", "12", 12},
        {"5\r\n", "5\r\n", "5", 5},
        {"-", "-", "-", std::nullopt},
        {"+5", "+5", "+5", std::nullopt},
        {"99999999999999999999", "99999999999999999999", "99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(missing)");
        fs::remove(root / "documents" / "value.txt");
        if (c.content) put("value.txt", c.content);
        EXPECT_EQ(storage.exists(Folder::Documents, "value.txt"), c.content != nullptr);
        EXPECT_EQ(storage.readable(Folder::Documents, "value.txt"), c.content != nullptr);
        EXPECT_EQ(storage.readWhole(Folder::Documents, "value.txt"), c.whole);
        EXPECT_EQ(storage.readLine(Folder::Documents, "value.txt"), c.line);
        EXPECT_EQ(storage.readNumber(Folder::Documents, "value.txt"), c.number);
        EXPECT_EQ(storage.readNumberOr(Folder::Documents, "value.txt", 42), c.number.value_or(42));
    }
}

TEST_F(StorageTest, WriteReplacesTheWholeContentWithNoLineEnd) {
    ASSERT_TRUE(storage.write(Folder::Documents, "lev1starscore.txt", "3000"));
    EXPECT_EQ(raw("lev1starscore.txt"), "3000");
    ASSERT_TRUE(storage.write(Folder::Documents, "lev1starscore.txt", "-1"));
    EXPECT_EQ(raw("lev1starscore.txt"), "-1");
    ASSERT_TRUE(storage.write(Folder::Temporary, "myfile.txt", "0"));
    EXPECT_EQ(storage.readWhole(Folder::Temporary, "myfile.txt"), "0");
    // No temporary file is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "documents"), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "temporary"), {}), 1);
}

TEST_F(StorageTest, NamesThatLeaveTheFolderAreRefused) {
    put("inside.txt", "1");
    std::ofstream(root / "outside.txt") << "5";
    for (std::string name : {"../outside.txt", "a/b.txt", "/etc/passwd", "..", ".", "", "a\\b", "x..txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(storage.write(Folder::Documents, name, "9"));
        EXPECT_FALSE(storage.readWhole(Folder::Documents, name));
        EXPECT_FALSE(storage.exists(Folder::Documents, name));
        EXPECT_TRUE(storage.path(Folder::Documents, name).empty());
    }
    EXPECT_EQ(storage.readWhole(Folder::Documents, "inside.txt"), "1");
    std::ifstream in(root / "outside.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "5");
}

TEST_F(StorageTest, AFolderThatCouldNotBeFoundReadsNothingAndTakesNoWrite) {
    Storage none{"", ""};
    EXPECT_FALSE(none.write(Folder::Documents, "a.txt", "1"));
    EXPECT_FALSE(none.write(Folder::Temporary, "a.txt", "1"));
    EXPECT_EQ(none.readNumberOr(Folder::Documents, "a.txt", -1), -1);
    EXPECT_FALSE(fs::exists("a.txt"));
}

TEST_F(StorageTest, ADirectoryIsNotAReadableFile) {
    fs::create_directory(root / "documents" / "dir.txt");
    EXPECT_TRUE(storage.exists(Folder::Documents, "dir.txt"));
    EXPECT_FALSE(storage.readable(Folder::Documents, "dir.txt"));
    EXPECT_FALSE(storage.readWhole(Folder::Documents, "dir.txt"));
}

// A rewrite replaces the file by rename, and the new one takes over what the
// old one had: its permission bits and, where the writer may give it away,
// its owner. A new file gets what the umask allows.
TEST_F(StorageTest, ARewriteKeepsTheFilesModeAndOwner) {
    for (fs::perms mode : {fs::perms(0644), fs::perms(0640), fs::perms(0604), fs::perms(0444), fs::perms(0600)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        put("lev1highscore.txt", "10");
        fs::permissions(root / "documents" / "lev1highscore.txt", mode);
        ASSERT_TRUE(storage.write(Folder::Documents, "lev1highscore.txt", "20"));
        EXPECT_EQ(fs::status(root / "documents" / "lev1highscore.txt").permissions(), mode);
        EXPECT_EQ(raw("lev1highscore.txt"), "20");
    }
    mode_t mask = umask(027);
    {
        Storage fresh{root / "documents", root / "temporary"};
        ASSERT_TRUE(fresh.write(Folder::Documents, "new.txt", "1"));
    }
    umask(mask);
    EXPECT_EQ(fs::status(root / "documents" / "new.txt").permissions(), fs::perms(0640));
    if (geteuid() == 0) {
        // A run under sudo does not take the player's saves from them.
        ASSERT_EQ(chown((root / "documents" / "lev1highscore.txt").c_str(), 65534, 65534), 0);
        ASSERT_TRUE(storage.write(Folder::Documents, "lev1highscore.txt", "30"));
        struct stat st {};
        ASSERT_EQ(stat((root / "documents" / "lev1highscore.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
}

// A save that fails says so on the console, once, with the file and the
// reason; the old content stays and the caller goes on.
TEST_F(StorageTest, AFailedSaveSaysWhichFileAndWhy) {
    std::vector<std::string> console;
    storage.console = [&](const std::string& line) { console.push_back(line); };
    ASSERT_TRUE(storage.write(Folder::Documents, "swipefile.txt", "0"));
    EXPECT_TRUE(console.empty());
    fs::remove_all(root / "documents");
    EXPECT_FALSE(storage.write(Folder::Documents, "swipefile.txt", "1"));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], "cannot save " + (root / "documents" / "swipefile.txt").string() +
                              ": No such file or directory");
    if (geteuid() != 0) {
        // A folder the player made read-only.
        fs::create_directory(root / "documents");
        put("swipefile.txt", "0");
        fs::permissions(root / "documents", fs::perms(0555));
        EXPECT_FALSE(storage.write(Folder::Documents, "swipefile.txt", "1"));
        fs::permissions(root / "documents", fs::perms(0755));
        EXPECT_EQ(raw("swipefile.txt"), "0");
        ASSERT_EQ(console.size(), 2u);
        EXPECT_NE(console[1].find("swipefile.txt: Permission denied"), std::string::npos) << console[1];
    }
}

// A writer killed at random moments leaves the old value or the new one,
// never an empty or torn file. The values are long (much longer than a saved
// file may be) so that a write that was not atomic would be caught half done.
TEST_F(StorageTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewValue) {
    const std::string values[2] = {std::string(20000, '1'), "-" + std::string(30000, '7')};
    ASSERT_TRUE(storage.write(Folder::Documents, "score.txt", values[0]));
    std::mt19937 random(12345);
    for (int i = 0; i < 200; ++i) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int n = 0;; ++n) storage.write(Folder::Documents, "score.txt", values[(n + i + 1) % 2]);
        }
        // The moment of the kill, not a timing to wait for.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Read past the storage, which takes no file that long.
        std::string content = raw("score.txt");
        ASSERT_TRUE(content == values[0] || content == values[1])
            << "after kill " << i << ": " << content.size() << " bytes";
    }
}

// The per-user folder by the base directory rules: only an absolute path
// counts, and with none there is nowhere to save.
TEST(StorageFolders, TheSavesFolderFollowsTheBaseDirectoryRules) {
    struct Case {
        const char *xdg, *home;  // nullptr: unset
        const char* expected;    // "": nowhere to save
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/Maker/game"},
        {nullptr, "/home/p", "/home/p/.local/share/Maker/game"},
        {"", "/home/p", "/home/p/.local/share/Maker/game"},
        {"rel", "/home/p", "/home/p/.local/share/Maker/game"},
        {"/data", nullptr, "/data/Maker/game"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"rel", "home", ""},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    auto put = [](const char* name, const std::optional<std::string>& v) {
        v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
        put("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        put("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        EXPECT_EQ(Storage::defaultDocuments("Maker/game"), fs::path(c.expected));
    }
    put("XDG_DATA_HOME", xdg);
    put("HOME", home);
}

// Too many open files, or no memory, says nothing of a file: it is not left
// alone for the run, only not read or written now.
TEST_F(StorageTest, APassingFailureIsNoReasonToLeaveAFileAlone) {
    put("lev1starscore.txt", "1000");
    std::vector<std::string> console;
    storage.console = [&](const std::string& line) { console.push_back(line); };
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit none = old;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);  // no descriptor is left to open
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const auto state = storage.state(Folder::Documents, "lev1starscore.txt");
    const auto read = storage.readWhole(Folder::Documents, "lev1starscore.txt");
    const bool wrote = storage.write(Folder::Documents, "lev1starscore.txt", "3000");
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(state, engine::FileState::NotReadYet);
    EXPECT_FALSE(read);
    EXPECT_FALSE(wrote);
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.back().find("lev1starscore.txt: Too many open files"), std::string::npos) << console.back();

    EXPECT_EQ(storage.state(Folder::Documents, "lev1starscore.txt"), engine::FileState::Present);
    EXPECT_EQ(storage.readWhole(Folder::Documents, "lev1starscore.txt"), "1000");
    EXPECT_TRUE(storage.write(Folder::Documents, "lev1starscore.txt", "3000"));
    EXPECT_EQ(raw("lev1starscore.txt"), "3000");
}

TEST(StorageFolders, PrivateTemporaryFoldersAreFreshAndClosedToOthers) {
    fs::path base = Storage::makePrivateTemporary(kTestFolderPrefix);
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    setenv("TMPDIR", base.c_str(), 1);
    fs::path a = Storage::makePrivateTemporary(kTestFolderPrefix), b = Storage::makePrivateTemporary(kTestFolderPrefix);
    old ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");

    EXPECT_NE(a, b);
    for (const auto& p : {a, b}) {
        EXPECT_EQ(p.parent_path(), base);
        struct stat st {};
        ASSERT_EQ(stat(p.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    fs::remove_all(base);
}

}  // namespace

namespace {

// The journal of a game whose saves are a.txt, b.txt and c.txt, each a
// number written plainly.
bool plainNumberOfOurs(const std::string& name, const std::string& text) {
    return (name == "a.txt" || name == "b.txt" || name == "c.txt") && !text.empty() &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// What the next start finds of a save cut short: the journal's file, or a
// record of the older form, in every form they can take in the folder, and
// what the start then writes and leaves.
TEST_F(StorageTest, TheNextStartWritesWhatTheJournalOrAnOlderRecordNames) {
    struct Case {
        const char* what;
        std::optional<std::string> record;  // nothing: no record; "/": a folder in its place
        bool aIsAFolder;
        std::string a, b;  // what the two files hold afterwards
        bool recordStays;
        bool said;  // a console line about the record
    };
    const Case cases[] = {
        {"no record", std::nullopt, false, "old a", "old b", false, false},
        {"both named", "a.txt\n1\nb.txt\n2\n", false, "1", "2", false, false},
        {"one named", "b.txt\n2\n", false, "old a", "2", false, false},
        {"named twice, the later text counts", "b.txt\n2\nb.txt\n3\n", false, "old a", "3", false, false},
        {"the first left alone", "a.txt\n1\nb.txt\n2\n", true, "", "2", false, false},
        {"a name not among the game's", "a.txt\n1\nd.txt\n3\n", false, "old a", "old b", false, true},
        {"a text the file may not hold", "a.txt\n1\nb.txt\n-5\n", false, "old a", "old b", false, true},
        {"letters", "a.txt\nabc\nb.txt\nxyz\n", false, "old a", "old b", false, true},
        {"a NUL inside a text", std::string("a.txt\n1\nb.txt\n2\0" "3\n", 18), false, "old a", "old b", false, true},
        {"a name with no text", "a.txt\n1\nb.txt\n", false, "old a", "old b", false, true},
        {"no line end at the end", "a.txt\n1\nb.txt\n2", false, "old a", "old b", false, true},
        {"empty", "", false, "old a", "old b", false, true},
        {"longer than a read takes", "a.txt\n" + std::string(20000, '1') + "\n", false, "old a", "old b", false, true},
        {"a folder", "/", false, "old a", "old b", true, true},
    };
    for (bool journal : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(journal ? "journal: " : "older record: ") + c.what);
            for (const char* f : {"a.txt", "b.txt", "record"}) fs::remove_all(root / "documents" / f);
            if (c.aIsAFolder) {
                fs::create_directory(root / "documents" / "a.txt");
            } else {
                put("a.txt", "old a");
            }
            put("b.txt", "old b");
            if (c.record == "/") {
                fs::create_directory(root / "documents" / "record");
            } else if (c.record) {
                put("record", *c.record);
            }
            Storage next{root / "documents", root / "temporary"};
            std::vector<std::string> console;
            next.console = [&](const std::string& line) {
                if (line.find("/record") != std::string::npos) console.push_back(line);
            };
            if (journal) {
                engine::Journal(next, Folder::Documents, "record", plainNumberOfOurs).load();
            } else {
                engine::Journal(next, Folder::Documents, "journal", plainNumberOfOurs).adopt("record");
            }
            if (!c.aIsAFolder) {
                EXPECT_EQ(raw("a.txt"), c.a);
            }
            EXPECT_EQ(raw("b.txt"), c.b);
            EXPECT_EQ(fs::exists(root / "documents" / "record"), c.recordStays);
            EXPECT_FALSE(fs::exists(root / "documents" / "journal"));
            EXPECT_EQ(console.size(), c.said ? 1u : 0u);
        }
    }
}

// The journal through a run whose writes fail and then work again, step by
// step: what each save leaves in the files, in the journal's file and in
// what the game reads, and what a start after it writes.
TEST_F(StorageTest, TheJournalKeepsEverySaveUntilItIsWrittenAndNeverUndoesOne) {
    using Result = engine::Journal::Result;
    enum class Op { Save, Discard, Restart };
    struct Step {
        const char* what;
        rlim_t limit;  // bytes a write may bring a file to
        Op op;
        engine::SaveList files;  // saved, or by name discarded
        std::optional<Result> result;
        std::string a, b, c;     // the files afterwards
        std::string journal;     // its file afterwards, "" for none
        std::string pendingA;    // what the game reads of a.txt meanwhile, "" for its file
    };
    const Step steps[] = {
        {"a write that fails keeps the save, first in memory", 0, Op::Save, {{"a.txt", "1"}, {"b.txt", "22"}},
         Result::Pending, "0", "0", "0", "", "1"},
        {"another file's save adds to it", 0, Op::Save, {{"c.txt", "3"}}, Result::Pending, "0", "0", "0", "", "1"},
        {"room for one byte, none for the journal: the save of two files is not begun, what follows waits", 1,
         Op::Save, {{"c.txt", "4"}}, Result::Pending, "0", "0", "0", "", "1"},
        {"room again: the next save writes every entry, in order, the later text of a file replacing its entry",
         kNoLimit, Op::Save, {{"b.txt", "55"}}, Result::Written, "1", "55", "4", "", ""},
        {"a journal a run left is written at the start", kNoLimit, Op::Restart, {{"a.txt", "6"}, {"b.txt", "66"}},
         std::nullopt, "6", "66", "4", "", ""},
        {"one that cannot be written stays for the next start", 0, Op::Restart, {{"a.txt", "7"}, {"b.txt", "77"}},
         std::nullopt, "6", "66", "4", "a.txt\n7\nb.txt\n77\n", "7"},
        {"a later save the journal's file cannot take: the file that would undo it goes", 0, Op::Save,
         {{"a.txt", "8"}}, Result::Pending, "6", "66", "4", "", "8"},
        {"written at the next save with room", kNoLimit, Op::Save, {{"c.txt", "9"}}, Result::Written, "8", "77",
         "9", "", ""},
        {"a save left in the journal's file", 0, Op::Restart, {{"a.txt", "1"}, {"b.txt", "2"}}, std::nullopt, "8",
         "77", "9", "a.txt\n1\nb.txt\n2\n", "1"},
        {"dropped: the journal's file goes with it, and the next start writes nothing", 0, Op::Discard,
         {{"a.txt", ""}, {"b.txt", ""}}, std::nullopt, "8", "77", "9", "", ""},
    };
    for (const char* f : {"a.txt", "b.txt", "c.txt"}) put(f, "0");
    auto journal = std::make_unique<engine::Journal>(storage, Folder::Documents, "journal", plainNumberOfOurs);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        {
            SizeLimit limit(step.limit);
            switch (step.op) {
                case Op::Save: EXPECT_EQ(journal->save(step.files), *step.result); break;
                case Op::Discard: {
                    std::vector<std::string> names;
                    for (const auto& f : step.files) names.push_back(f.first);
                    journal->discard(names);
                    break;
                }
                case Op::Restart:
                    // What a run killed in a save leaves: its journal's file.
                    limit.set(kNoLimit);
                    put("journal", engine::formatSaveList(step.files));
                    limit.set(step.limit);
                    journal = std::make_unique<engine::Journal>(storage, Folder::Documents, "journal",
                                                                plainNumberOfOurs);
                    journal->load();
                    break;
            }
        }
        EXPECT_EQ(raw("a.txt"), step.a);
        EXPECT_EQ(raw("b.txt"), step.b);
        EXPECT_EQ(raw("c.txt"), step.c);
        EXPECT_EQ(fs::exists(root / "documents" / "journal") ? raw("journal") : "", step.journal);
        EXPECT_EQ(journal->pending("a.txt").value_or(""), step.pendingA);
    }
    // Nothing is left to write: a start finds nothing to undo.
    engine::Journal(storage, Folder::Documents, "journal", plainNumberOfOurs).load();
    EXPECT_EQ(raw("a.txt"), "8");
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "documents"), {}), 3);
}

// A save that must not begin without the journal's file naming it (one of
// many files) changes nothing where the file cannot be written.
TEST_F(StorageTest, ASaveThatNeedsTheJournalIsNotBegunWithoutIt) {
    put("a.txt", "0");
    engine::Journal journal(storage, Folder::Documents, "journal", plainNumberOfOurs);
    {
        SizeLimit limit(4);  // room for a value, not for the journal
        EXPECT_EQ(journal.save({{"a.txt", "1"}, {"b.txt", "2"}}, engine::Journal::Guard::Required),
                  engine::Journal::Result::NotBegun);
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(raw("a.txt"), "0");
    EXPECT_FALSE(fs::exists(root / "documents" / "b.txt"));
    EXPECT_EQ(journal.save({{"a.txt", "1"}, {"d.txt", "2"}}), engine::Journal::Result::Refused);
    EXPECT_EQ(raw("a.txt"), "0");
}

// One running game per documents folder: the lock goes with the storage
// that took it, needs no right to write the folder, and is what lets the
// start-up remove the leftovers of cut writes.
TEST_F(StorageTest, OneStorageAtATimeHoldsTheDocumentsLock) {
    const fs::path docs = root / "documents";
    put(".a.txt.AbC123", "cut short");
    storage.removeLeftovers(Folder::Documents, {"a.txt"});
    EXPECT_TRUE(fs::exists(docs / ".a.txt.AbC123")) << "removed without the lock";

    fs::permissions(docs, fs::perms(0555));
    ASSERT_TRUE(storage.lockDocuments());
    EXPECT_TRUE(storage.lockDocuments()) << "taken once, held";
    {
        Storage second{docs, root / "temporary"};
        EXPECT_THROW(second.lockDocuments(), engine::FolderInUse);
        EXPECT_FALSE(second.holdsLock());
    }
    fs::permissions(docs, fs::perms(0755));
    storage.removeLeftovers(Folder::Documents, {"a.txt"});
    EXPECT_FALSE(fs::exists(docs / ".a.txt.AbC123"));

    {
        Storage moved(std::move(storage));
        EXPECT_TRUE(moved.holdsLock());
        EXPECT_FALSE(storage.holdsLock());
        Storage third{docs, root / "temporary"};
        EXPECT_THROW(third.lockDocuments(), engine::FolderInUse);
    }
    Storage after{docs, root / "temporary"};
    EXPECT_TRUE(after.lockDocuments()) << "released when the storage that held it ended";

    if (geteuid() != 0) {
        // A folder that cannot even be opened: the run goes on unlocked, and says so.
        fs::create_directory(root / "closed");
        fs::permissions(root / "closed", fs::perms(0311));
        Storage closed{root / "closed", root / "temporary"};
        std::vector<std::string> console;
        closed.console = [&](const std::string& line) { console.push_back(line); };
        EXPECT_FALSE(closed.lockDocuments());
        ASSERT_EQ(console.size(), 1u);
        EXPECT_NE(console[0].find("cannot be locked (Permission denied)"), std::string::npos) << console[0];
        fs::permissions(root / "closed", fs::perms(0755));
    }
}

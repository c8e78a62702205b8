#include "engine/storage/storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using engine::Folder;
using engine::Storage;

namespace {

// A storage over two fresh folders, removed afterwards.
struct StorageTest : ::testing::Test {
    fs::path root = Storage::makePrivateTemporary();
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

TEST(StorageFolders, PrivateTemporaryFoldersAreFreshAndClosedToOthers) {
    fs::path base = Storage::makePrivateTemporary();
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    setenv("TMPDIR", base.c_str(), 1);
    fs::path a = Storage::makePrivateTemporary(), b = Storage::makePrivateTemporary();
    old ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");

    EXPECT_NE(a, b);
    for (const auto& p : {a, b}) {
        EXPECT_EQ(p.parent_path(), base);
        struct stat st {};
        ASSERT_EQ(stat(p.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    {
        Storage s{base / "docs", a};
        s.removeTemporaryAtEnd();
        ASSERT_TRUE(s.write(Folder::Temporary, "myfile.txt", "0"));
        Storage moved(std::move(s));  // the folder goes with the storage that ends last
        EXPECT_TRUE(fs::exists(a / "myfile.txt"));
    }
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
    fs::remove_all(base);
}

}  // namespace

// Files written together, and what the next start finds of them: the
// record that writeTogether leaves while it writes, in every form it can
// take in the folder, and what finishTogether then writes and leaves.
TEST_F(StorageTest, FilesWrittenTogetherAreFinishedFromTheirRecordAtTheNextStart) {
    const std::vector<std::string> names = {"a.txt", "b.txt"};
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
        {"the first left alone", "a.txt\n1\nb.txt\n2\n", true, "", "2", false, false},
        {"a name not among the game's", "a.txt\n1\nc.txt\n3\n", false, "old a", "old b", false, true},
        {"a name with no text", "a.txt\n1\nb.txt\n", false, "old a", "old b", false, true},
        {"no line end at the end", "a.txt\n1\nb.txt\n2", false, "old a", "old b", false, true},
        {"empty", "", false, "old a", "old b", false, true},
        {"longer than a read takes", "a.txt\n" + std::string(300, '1') + "\n", false, "old a", "old b", false, true},
        {"a folder", "/", false, "old a", "old b", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        next.finishTogether(Folder::Documents, "record", names);
        if (!c.aIsAFolder) {
            EXPECT_EQ(raw("a.txt"), c.a);
        }
        EXPECT_EQ(raw("b.txt"), c.b);
        EXPECT_EQ(fs::exists(root / "documents" / "record"), c.recordStays);
        EXPECT_EQ(console.size(), c.said ? 1u : 0u);
    }

    // The writer's side: the record stands only while the files are
    // written, and one file needs none.
    for (const auto& f : {"a.txt", "b.txt", "record"}) fs::remove_all(root / "documents" / f);
    std::vector<std::string> written;
    storage.onWrite = [&](Folder, const std::string& name, const std::string& text) {
        const bool recorded = name != "record" && fs::exists(root / "documents" / "record");
        written.push_back(name + "=" + text + (recorded ? ", recorded" : ""));
    };
    EXPECT_TRUE(storage.writeTogether(Folder::Documents, "record", {{"a.txt", "1"}, {"b.txt", "2"}}));
    EXPECT_TRUE(storage.writeTogether(Folder::Documents, "record", {{"b.txt", "3"}}));
    EXPECT_EQ(written, (std::vector<std::string>{"record=a.txt\n1\nb.txt\n2\n", "a.txt=1, recorded",
                                                 "b.txt=2, recorded", "b.txt=3"}));
    EXPECT_FALSE(fs::exists(root / "documents" / "record"));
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

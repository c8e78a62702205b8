#include "engine/storage/private_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/storage/storage.h"
#include "support.h"

namespace fs = std::filesystem;
using engine::PrivateFolder;
using testing_support::kTestFolderPrefix;

namespace {

// The games' folders here are named as a game whose prefix is this names them.
constexpr const char* kGame = "game-";

// TMPDIR names `base` while it stands.
class TmpdirIs {
public:
    explicit TmpdirIs(const fs::path& base) {
        if (const char* old = std::getenv("TMPDIR")) saved_ = old;
        setenv("TMPDIR", base.c_str(), 1);
    }
    ~TmpdirIs() { saved_ ? setenv("TMPDIR", saved_->c_str(), 1) : unsetenv("TMPDIR"); }

private:
    std::optional<std::string> saved_;
};

// Whether another process, or another open in this one, could take the lock
// of the folder's lock file now.
bool lockFree(const fs::path& folder) {
    const int fd = open((folder / PrivateFolder::kLockName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

TEST(PrivateFolder, IsFreshLockedWhileItStandsAndGoesWithItsLastOwner) {
    const fs::path base = engine::Storage::makePrivateTemporary(kTestFolderPrefix);
    std::optional<PrivateFolder> first;
    {
        TmpdirIs tmpdir(base);
        first.emplace(kGame);
    }
    const fs::path made = first->path();
    EXPECT_EQ(made.parent_path(), base);
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(lockFree(made));
    std::ofstream(made / "myfile.txt") << "0";
    {
        PrivateFolder moved(std::move(*first));
        first.reset();
        EXPECT_TRUE(fs::exists(made / "myfile.txt"));
        EXPECT_FALSE(lockFree(made));
    }
    EXPECT_FALSE(fs::exists(made));
    fs::remove_all(base);
}

// A start removes the folders of the user's own games that ended without
// removing them, and nothing else in the same base.
TEST(PrivateFolder, AStartRemovesOnlyTheFoldersOfEndedGames) {
    const fs::path base = engine::Storage::makePrivateTemporary(kTestFolderPrefix);
    const fs::path elsewhere = engine::Storage::makePrivateTemporary(kTestFolderPrefix);
    auto folder = [&](const std::string& name, bool lockFile) {
        fs::create_directory(base / name);
        std::ofstream(base / name / "myfile.txt") << "1";
        if (lockFile) std::ofstream(base / name / PrivateFolder::kLockName);
        return base / name;
    };
    const fs::path ended = folder("game-Ended1", true);
    const fs::path running = folder("game-Runs12", true);
    const int held = open((running / PrivateFolder::kLockName).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const fs::path beingMade = folder("game-NoLock", false);
    const fs::path notAGames = folder("game-Ended12", true);  // seven letters after the dash
    const fs::path otherName = folder("other-Ended1", true);
    std::ofstream(elsewhere / PrivateFolder::kLockName);
    fs::create_directory_symlink(elsewhere, base / "game-Linked");
    std::optional<fs::path> anothers;
    if (geteuid() == 0) {  // only root can give a folder to another user
        anothers = folder("game-Others", true);
        ASSERT_EQ(chown(anothers->c_str(), 65534, 65534), 0);
    }

    fs::path made;
    {
        TmpdirIs tmpdir(base);
        PrivateFolder starting(kGame);
        made = starting.path();
        EXPECT_FALSE(fs::exists(ended));
        for (const fs::path& kept : {running, beingMade, notAGames, otherName})
            EXPECT_TRUE(fs::exists(kept / "myfile.txt")) << kept;
        if (anothers) {
            EXPECT_TRUE(fs::exists(*anothers / "myfile.txt"));
        }
        EXPECT_TRUE(fs::is_symlink(base / "game-Linked"));
        EXPECT_TRUE(fs::exists(elsewhere / PrivateFolder::kLockName));
        EXPECT_TRUE(fs::exists(made));
        // Another start meanwhile leaves this one's folder alone.
        PrivateFolder next(kGame);
        EXPECT_TRUE(fs::exists(made));
    }
    EXPECT_FALSE(fs::exists(made));
    close(held);
    // Its game ended, the folder goes at the next start.
    {
        TmpdirIs tmpdir(base);
        PrivateFolder after(kGame);
    }
    EXPECT_FALSE(fs::exists(running));
    fs::remove_all(base);
    fs::remove_all(elsewhere);
}

}  // namespace

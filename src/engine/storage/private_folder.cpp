#include "engine/storage/private_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <system_error>
#include <utility>

#include "engine/storage/storage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The lock file is made and locked under this name, and only then takes
// its own: a game that looks at the folder meanwhile finds no lock file,
// never one that is not locked yet.
constexpr const char* kLockBeingMade = ".running.lock";

bool privateName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// The folder's lock file, locked; -1 where it cannot be made.
int makeLock(const fs::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return -1;
    int fd = ::openat(dir, kLockBeingMade, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
                    ::renameat(dir, kLockBeingMade, dir, PrivateFolder::kLockName) != 0)) {
        ::close(fd);
        ::unlinkat(dir, kLockBeingMade, 0);
        fd = -1;
    }
    ::close(dir);
    return fd;
}

// The lock of `folder`, held until it is closed, when the folder is a
// game's private folder of this user whose game has ended; -1 otherwise.
int endedGamesLock(const fs::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return -1;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return -1;
    const int lock = ::openat(dir, PrivateFolder::kLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(dir);
    if (lock < 0) return -1;
    if (::fstat(lock, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(lock, LOCK_EX | LOCK_NB) == 0)
        return lock;
    ::close(lock);
    return -1;
}

}  // namespace

PrivateFolder::PrivateFolder(const std::string& prefix) : path_(Storage::makePrivateTemporary(prefix)) {
    if (path_.empty()) return;
    lockFd_ = makeLock(path_);
    removeEndedGamesFolders(path_.parent_path(), prefix);
}

PrivateFolder::~PrivateFolder() { release(); }

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), lockFd_(std::exchange(other.lockFd_, -1)) {}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
    if (this != &other) {
        release();
        path_ = std::exchange(other.path_, {});
        lockFd_ = std::exchange(other.lockFd_, -1);
    }
    return *this;
}

void PrivateFolder::release() {
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        path_.clear();
    }
    if (lockFd_ >= 0) ::close(std::exchange(lockFd_, -1));
}

void PrivateFolder::removeEndedGamesFolders(const fs::path& base, const std::string& prefix) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        if (!privateName(entry.path().filename().string(), prefix)) continue;
        const int lock = endedGamesLock(entry.path());
        if (lock < 0) continue;
        // Removed while its lock is held here, so that no other game that
        // starts now removes it too.
        std::error_code rec;
        fs::remove_all(entry.path(), rec);
        ::close(lock);
    }
}

}  // namespace engine

#include "engine/storage/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/storage/private_folder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A file descriptor that closes itself.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    explicit operator bool() const { return fd >= 0; }
};

std::string reason(int err) { return std::strerror(err); }

std::string notRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISLNK(mode)) return "is a symbolic link";
    if (S_ISFIFO(mode)) return "is a named pipe";
    return "is not a regular file";
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in the folder durable; not every file system allows it,
// and the old-or-new guarantee does not depend on it.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool passingError(int err) {
    // Only what says the file cannot be read for good leaves it alone; an
    // error that says nothing of the file is taken for one that passes.
    switch (err) {
        case EACCES:
        case EPERM:
        case ELOOP:
        case EISDIR:
        case ENXIO:
        case ENODEV:
        case EOVERFLOW:
        case EFBIG:
        case ENAMETOOLONG:
            return false;
        default:
            return true;
    }
}

// What open() found: the state and, for a present file, the open descriptor
// and what fstat said of it; for a file not read yet, why. The file is the
// path itself, or where the link at the path leads.
struct Storage::Opened {
    FileState state = FileState::Missing;
    Fd fd;
    struct stat st {};
    bool looked = false;  // st holds what lstat said of the file
    int err = 0;
    fs::path file;
};

Storage::Storage(fs::path documents, fs::path temporary)
    : documents_(std::move(documents)), temporary_(std::move(temporary)) {
    std::error_code ec;
    if (!documents_.empty()) fs::create_directories(documents_, ec);
    if (!temporary_.empty()) fs::create_directories(temporary_, ec);
    // A new file gets the mode an ordinary open for writing would give it.
    mode_t mask = ::umask(022);
    ::umask(mask);
    newFileMode_ = 0666 & ~mask;
}

Storage::~Storage() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

Storage::Storage(Storage&& other) noexcept
    : onWrite(std::move(other.onWrite)),
      console(std::move(other.console)),
      player(std::move(other.player)),
      documents_(std::move(other.documents_)),
      temporary_(std::move(other.temporary_)),
      lockFd_(std::exchange(other.lockFd_, -1)),
      lockedDev_(other.lockedDev_),
      lockedIno_(other.lockedIno_),
      lockedKnown_(other.lockedKnown_),
      lostDocuments_(other.lostDocuments_),
      newFileMode_(other.newFileMode_),
      leftAlone_(std::move(other.leftAlone_)),
      toldNotRead_(std::move(other.toldNotRead_)) {}

fs::path Storage::defaultDocuments(const fs::path& appFolder) {
    // Only an absolute path counts: a relative one would put the saves
    // wherever the game happened to be started.
    auto absolute = [](const char* name) -> std::optional<fs::path> {
        const char* v = std::getenv(name);
        if (!v || v[0] != '/') return std::nullopt;
        return fs::path(v);
    };
    fs::path base;
    if (auto data = absolute("XDG_DATA_HOME")) {
        base = *data;
    } else if (auto home = absolute("HOME")) {
        base = *home / ".local" / "share";
    } else {
        return {};
    }
    return base / appFolder;
}

fs::path Storage::makePrivateTemporary(const std::string& prefix) {
    // mkdtemp makes the folder with mode 0700 and a random name, and fails
    // rather than reuse anything that already stands there.
    std::vector<fs::path> bases;
    if (const char* env = std::getenv("TMPDIR"); env && *env) bases.emplace_back(env);
    bases.emplace_back("/tmp");
    for (const fs::path& base : bases) {
        std::string tmpl = (base / (prefix + "XXXXXX")).string();
        if (::mkdtemp(tmpl.data())) return tmpl;
    }
    return {};
}

bool Storage::validName(const std::string& name) {
    return !name.empty() && name != "." && name.find("..") == std::string::npos &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

fs::path Storage::path(Folder f, const std::string& name) const {
    if (folder(f).empty() || !validName(name)) return {};
    return folder(f) / name;
}

bool Storage::exists(Folder f, const std::string& name) const {
    auto p = path(f, name);
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

void Storage::leaveAlone(const fs::path& p, const std::string& why) const {
    if (leftAlone_.emplace(p, why).second && console)
        console("saved file " + p.string() + " " + why + ": left untouched for this run, read as its default");
}

std::optional<std::string> Storage::whyLeftAlone(Folder f, const std::string& name) const {
    auto it = leftAlone_.find(path(f, name));
    if (it == leftAlone_.end()) return std::nullopt;
    return it->second;
}

void Storage::notReadYet(const fs::path& p, int err) const {
    if (toldNotRead_.insert(p).second && console)
        console("saved file " + p.string() + " cannot be read now (" + reason(err) + "): read as its default until it can");
}

bool Storage::failed(const fs::path& p, const std::string& why) const {
    if (console) console("cannot save " + p.string() + ": " + why);
    return false;
}

// The type is checked before the open, and the open neither follows a
// link further nor waits for a pipe's writer, so nothing here can block. A
// symbolic link is followed to the end of its chain, and what it leads to
// is looked at in the same way.
Storage::Opened Storage::open(const fs::path& p) const {
    Opened o;
    o.file = p;
    if (p.empty()) return o;
    if (leftAlone_.count(p)) {
        o.state = FileState::LeftAlone;
        return o;
    }
    auto leave = [&](const std::string& why) {
        leaveAlone(p, why);
        o.state = FileState::LeftAlone;
        return std::move(o);
    };
    // A passing failure says nothing of the file: it is looked at again
    // the next time, and meanwhile neither read nor written.
    auto notYet = [&](int err) {
        notReadYet(p, err);
        o.fd = Fd();
        o.state = FileState::NotReadYet;
        o.err = err;
        return std::move(o);
    };
    int tries = 0;
    auto again = [&](int err) { return (err == EINTR || err == EAGAIN) && ++tries < 8; };
    int rc;
    while ((rc = ::lstat(p.c_str(), &o.st)) != 0 && again(errno)) {
    }
    if (rc != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return o;
        if (passingError(errno)) return notYet(errno);
        return leave("cannot be looked at (" + reason(errno) + ")");
    }
    if (S_ISLNK(o.st.st_mode)) {
        // Where the link leads: a path of no links, or nothing for a link
        // that leads nowhere or round in a loop.
        char* real = nullptr;
        while (!(real = ::realpath(p.c_str(), nullptr)) && again(errno)) {
        }
        if (!real) {
            if (errno == ENOENT || errno == ENOTDIR) return leave("is a symbolic link that leads nowhere");
            if (errno == ELOOP) return leave("is a symbolic link in a loop");
            if (passingError(errno)) return notYet(errno);
            return leave("is a symbolic link that cannot be followed (" + reason(errno) + ")");
        }
        o.file = real;
        std::free(real);
        while ((rc = ::lstat(o.file.c_str(), &o.st)) != 0 && again(errno)) {
        }
        if (rc != 0) {
            if (passingError(errno) && errno != ENOENT && errno != ENOTDIR) return notYet(errno);
            return leave("is a symbolic link to " + o.file.string() + ", which cannot be looked at (" +
                         reason(errno) + ")");
        }
        if (!S_ISREG(o.st.st_mode))
            return leave("is a symbolic link to " + o.file.string() + ", which " + notRegular(o.st.st_mode));
    }
    if (!S_ISREG(o.st.st_mode)) return leave(notRegular(o.st.st_mode));
    o.looked = true;
    while (!(o.fd = Fd(::open(o.file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC))) &&
           again(errno)) {
    }
    if (!o.fd) {
        if (errno == ENOENT && o.file == p) return o;
        if (passingError(errno) && errno != ENOENT) return notYet(errno);
        return leave("cannot be read (" + reason(errno) + ")");
    }
    // What was opened is what was looked at, or something put there since.
    if (::fstat(o.fd.fd, &o.st) != 0) {
        if (passingError(errno)) return notYet(errno);
        return leave("cannot be read (" + reason(errno) + ")");
    }
    if (!S_ISREG(o.st.st_mode)) return leave(notRegular(o.st.st_mode));
    o.state = FileState::Present;
    return o;
}

FileState Storage::state(Folder f, const std::string& name) const { return open(path(f, name)).state; }

Storage::Contents Storage::read(Folder f, const std::string& name, std::size_t maxBytes) const {
    fs::path p = path(f, name);
    Opened o = open(p);
    if (o.state != FileState::Present) return {o.state, std::nullopt};
    if (o.st.st_size > static_cast<off_t>(maxBytes)) return {o.state, std::nullopt};
    // One byte more than the file may hold tells a file that grew since.
    std::string text(maxBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(o.fd.fd, text.data() + got, text.size() - got);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            if (passingError(errno)) {
                notReadYet(p, errno);
                return {FileState::NotReadYet, std::nullopt};
            }
            leaveAlone(p, "cannot be read (" + reason(errno) + ")");
            return {FileState::LeftAlone, std::nullopt};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return {o.state, std::nullopt};
    text.resize(got);
    return {o.state, std::move(text)};
}

std::optional<std::string> Storage::readWhole(Folder f, const std::string& name, std::size_t maxBytes) const {
    return read(f, name, maxBytes).text;
}

std::optional<std::string> Storage::readLine(Folder f, const std::string& name) const {
    auto text = readWhole(f, name);
    if (!text) return std::nullopt;
    return firstLine(*text);
}

std::optional<long long> Storage::readNumber(Folder f, const std::string& name) const {
    auto text = readWhole(f, name);
    if (!text) return std::nullopt;
    return parseNumber(*text);
}

long long Storage::readNumberOr(Folder f, const std::string& name, long long fallback) const {
    return readNumber(f, name).value_or(fallback);
}

bool Storage::write(Folder f, const std::string& name, const std::string& text) { return replace(f, name, text, true); }

bool Storage::writeRecord(Folder f, const std::string& name, const std::string& text) {
    return replace(f, name, text, false);
}

bool Storage::replace(Folder f, const std::string& name, const std::string& text, bool told) {
    fs::path target = path(f, name);
    if (target.empty() || !writable(f)) return false;
    // What stands there now must be a file the game can read: anything else
    // is left as it is, and one not read yet is not written yet either. A
    // link's target is replaced, in its own folder: the link stays.
    mode_t mode = newFileMode_;
    std::optional<std::pair<uid_t, gid_t>> owner;
    fs::path file = target;
    {
        Opened old = open(target);
        if (old.state == FileState::LeftAlone) return false;
        // A regular file that could not be opened just now is replaced
        // as one that could: the rename does not need it open.
        if (old.state == FileState::NotReadYet && !old.looked) return failed(target, reason(old.err));
        if (old.state == FileState::Present || old.state == FileState::NotReadYet) {
            mode = old.st.st_mode & 07777;
            owner.emplace(old.st.st_uid, old.st.st_gid);
        }
        file = old.file;
    }
    // The new content goes to a file of its own beside the old one and only
    // replaces it, by rename, once it is complete and on the disk: a crash or
    // a kill at any moment leaves the old content or the new one.
    const fs::path dir = file.parent_path();
    std::string tmp = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
    Fd fd(::mkostemp(tmp.data(), O_CLOEXEC));
    if (!fd) return failed(target, reason(errno));
    // Only root can give a file away; anyone else keeps being its owner.
    if (owner && (owner->first != ::geteuid() || owner->second != ::getegid()))
        (void)!::fchown(fd.fd, owner->first, owner->second);
    int err = 0;
    auto check = [&](bool ok) {
        if (!ok && !err) err = errno ? errno : EIO;
    };
    errno = 0;
    check(::fchmod(fd.fd, mode) == 0 && writeAll(fd.fd, text) && ::fsync(fd.fd) == 0);
    check(::close(std::exchange(fd.fd, -1)) == 0);
    if (!err) check(::rename(tmp.c_str(), file.c_str()) == 0);
    if (err) {
        ::unlink(tmp.c_str());
        return failed(target, reason(err));
    }
    syncFolder(dir);
    if (told && onWrite) onWrite(f, name, text);
    return true;
}

bool Storage::lockDocuments() {
    if (lockFd_ >= 0 || documents_.empty()) return lockFd_ >= 0;
    // A folder opens for reading even where it cannot be written, and the
    // lock goes with this open: every other open, in this process or
    // another, is refused it until the storage ends. Not passed on to
    // programs the game starts.
    Fd fd(::open(documents_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int err = fd ? 0 : errno;
    while (!err && ::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) throw FolderInUse(documents_);
        if (errno != EINTR) err = errno;
    }
    if (err) {
        if (console)
            console("saves folder " + documents_.string() + " cannot be locked (" + reason(err) +
                    "): another game could run on it, and the leftovers of cut saves stay");
        return false;
    }
    struct stat st {};
    lockedKnown_ = ::fstat(fd.fd, &st) == 0;
    lockedDev_ = st.st_dev;
    lockedIno_ = st.st_ino;
    lockFd_ = std::exchange(fd.fd, -1);
    return true;
}

bool Storage::documentsStillOurs() {
    if (lostDocuments_) return false;
    if (lockFd_ < 0 || !lockedKnown_) return true;
    struct stat st {};
    if (::stat(documents_.c_str(), &st) != 0) {
        // Only a folder that is gone is lost; a passing failure is not.
        if (errno != ENOENT && errno != ENOTDIR) return true;
    } else if (st.st_dev == lockedDev_ && st.st_ino == lockedIno_) {
        return true;
    }
    lostDocuments_ = true;
    if (console)
        console("saves folder " + documents_.string() +
                " was removed or replaced while the game ran: progress cannot be saved any more this run");
    return false;
}

// Writes go only to the folder the game locked: one put in its place since
// may be another game's.
bool Storage::writable(Folder f) { return f != Folder::Documents || documentsStillOurs(); }

bool Storage::removeMarker(Folder f, const std::string& name) {
    fs::path p = path(f, name);
    if (p.empty() || !writable(f)) return false;
    if (::unlink(p.c_str()) != 0) return errno == ENOENT || failed(p, reason(errno));
    syncFolder(folder(f));
    return true;
}

void Storage::removeLeftovers(Folder f, const std::vector<std::string>& names) {
    if (folder(f).empty() || !holdsLock() || !writable(f)) return;
    // write() names them "." + name + "." and six letters or digits.
    const std::set<std::string> wanted(names.begin(), names.end());
    constexpr std::size_t kSuffix = 7;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(f), ec)) {
        std::string e = entry.path().filename().string();
        if (e.size() < 2 + kSuffix || e[0] != '.' || e[e.size() - kSuffix] != '.') continue;
        if (!std::all_of(e.end() - (kSuffix - 1), e.end(), [](unsigned char c) { return std::isalnum(c); }))
            continue;
        if (!wanted.count(e.substr(1, e.size() - 1 - kSuffix))) continue;
        std::error_code sec;
        if (entry.symlink_status(sec).type() == fs::file_type::regular) ::unlink(entry.path().c_str());
    }
}

std::optional<SaveList> parseSaveList(const std::string& text) {
    if (text.empty() || text.back() != '\n') return std::nullopt;
    SaveList files;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t nameEnd = text.find('\n', at);
        std::size_t textEnd = text.find('\n', nameEnd + 1);
        if (textEnd == std::string::npos) return std::nullopt;
        files.emplace_back(text.substr(at, nameEnd - at), text.substr(nameEnd + 1, textEnd - nameEnd - 1));
        at = textEnd + 1;
    }
    return files;
}

std::string formatSaveList(const SaveList& files) {
    std::string list;
    for (const auto& [name, text] : files) list += name + "\n" + text + "\n";
    return list;
}

std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<long long> parseNumber(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos) return std::nullopt;
    long long value = 0;
    const char* first = text.data() + start;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || end == first) return std::nullopt;
    return value;
}

}  // namespace engine

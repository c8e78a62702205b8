/*
 * Maps a folder and a plain file name to a path, reads whole files through raw descriptors, and
 * replaces files by rename. The line and number readers all go through readWhole, so they share
 * its failure result, an empty optional. A refused name or a folder with no path becomes an empty
 * path, which the open, exists and write steps each treat as failure. Nothing here throws on a
 * failed folder creation or removal, since those calls take an error_code.
 */
#include "storage.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A regular file opened for reading, or -1.
int openForReading(const fs::path& p) {
    if (p.empty()) return -1;
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so it describes the very file
    // that will be read. A directory can be opened read-only, and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// write may take fewer bytes than asked, so the loop advances by what was taken: of 10 bytes with
// 6 accepted, the next call starts at offset 6 with 4 left. An empty text makes no call and
// succeeds.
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

Storage::Storage(fs::path documents, fs::path temporary)
    : documents_(std::move(documents)), temporary_(std::move(temporary)) {
    std::error_code ec;
    if (!documents_.empty()) fs::create_directories(documents_, ec);
    if (!temporary_.empty()) fs::create_directories(temporary_, ec);
}

Storage::~Storage() {
    if (removeTemporary_ && !temporary_.empty()) {
        std::error_code ec;
        fs::remove_all(temporary_, ec);
    }
}

// The flag is cleared in the source because its destructor still runs; left set, it could delete
// the folder the new object now uses.
Storage::Storage(Storage&& other) noexcept
    : documents_(std::move(other.documents_)),
      temporary_(std::move(other.temporary_)),
      removeTemporary_(std::exchange(other.removeTemporary_, false)) {}

fs::path Storage::defaultDocuments() {
    char* pref = SDL_GetPrefPath("Quadrivo", "quadrivo");
    if (!pref) return {};
    fs::path p(pref);
    SDL_free(pref);
    return p;
}

fs::path Storage::makePrivateTemporary() {
    // mkdtemp makes the folder with mode 0700 and a random name, and fails
    // rather than reuse anything that already stands there.
    std::vector<fs::path> bases;
    if (const char* env = std::getenv("TMPDIR"); env && *env) bases.emplace_back(env);
    bases.emplace_back("/tmp");
    for (const fs::path& base : bases) {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and tmpl holds
        // the real name afterwards.
        std::string tmpl = (base / "quadrivo-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) return tmpl;
    }
    return {};
}

bool Storage::validName(const std::string& name) {
    // The explicit length 3 brings the NUL into the set of refused characters; without it the
    // literal would end there. The ".." test matches anywhere, so "a..b" is refused too.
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
    // True for a directory as well, unlike readable, which accepts regular files alone.
    return !p.empty() && fs::exists(p, ec);
}

bool Storage::readable(Folder f, const std::string& name) const {
    int fd = openForReading(path(f, name));
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<std::string> Storage::readWhole(Folder f, const std::string& name) const {
    int fd = openForReading(path(f, name));
    if (fd < 0) return std::nullopt;
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

std::optional<std::string> Storage::readLine(Folder f, const std::string& name) const {
    auto text = readWhole(f, name);
    if (!text) return std::nullopt;
    // Without a line end, find gives npos and substr takes the whole text. An empty file therefore
    // yields an empty line, not nullopt.
    std::string line = text->substr(0, text->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<long long> Storage::readNumber(Folder f, const std::string& name) const {
    auto text = readWhole(f, name);
    if (!text) return std::nullopt;
    return parseNumber(*text);
}

long long Storage::readNumberOr(Folder f, const std::string& name, long long fallback) const {
    return readNumber(f, name).value_or(fallback);
}

bool Storage::write(Folder f, const std::string& name, const std::string& text) {
    fs::path target = path(f, name);
    if (target.empty()) return false;
    // The new content goes to a file of its own beside the old one and only
    // replaces it, by rename, once it is complete and on the disk: a crash or
    // a kill at any moment leaves the old content or the new one.
    std::string tmp = (folder(f) / ("." + name + ".XXXXXX")).string();
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // close stands left of && so that the descriptor is released even after a failed write, and
    // its own error still counts.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(folder(f));
    // Called after the rename, so a listener that reads the file back finds the new content.
    if (onWrite) onWrite(f, name, text);
    return true;
}

std::optional<long long> parseNumber(const std::string& text) {
    // from_chars skips no blanks itself, hence the search first. A number beyond long long sets ec
    // and gives nothing, rather than a clamped value.
    std::size_t start = text.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos) return std::nullopt;
    long long value = 0;
    const char* first = text.data() + start;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || end == first) return std::nullopt;
    return value;
}

}  // namespace engine

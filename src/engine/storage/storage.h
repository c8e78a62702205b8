// Saved value files in the documents and temporary folders. Reads are
// tolerant and bounded; writes are atomic: a temporary file in the same
// folder, flushed, then renamed over the old one, so that a crash at any
// moment leaves the old or the new value and never an empty or torn file.
//
// A saved file that is a symbolic link is read and written through it: its
// target is replaced, atomically, in the target's own folder. A saved file
// that exists but cannot be read, or is not a regular file (a folder, a
// pipe, a device, a link that leads nowhere or round in a loop), is left
// alone for the rest of the run: it reads as missing and no write replaces
// it, since nobody can tell what it holds. The console hears of it once. A
// read that fails for a passing reason (too many open files, no memory, an
// interrupted call) only means the file is not read yet: it is looked at
// again the next time.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class Folder { Documents, Temporary };

// What stands in a saved file's place.
enum class FileState {
    Missing,    // nothing: a write creates it
    Present,    // a regular file that can be read
    LeftAlone,  // anything else; never read nor written for the rest of the run
    NotReadYet,  // could not be read just now, for a passing reason: reads as nothing this time
};

// Whether an error of a call that reads a saved file may pass: the process
// or the system short of something for now (EMFILE, ENFILE, ENOMEM, ENOSPC,
// EINTR, EAGAIN), or a failing device (EIO), rather than an answer about
// the file itself (no right to read it, a link, a device in its place).
bool passingError(int err);

// Another running game holds the documents folder's lock.
class FolderInUse : public std::runtime_error {
public:
    explicit FolderInUse(const std::filesystem::path& folder)
        : std::runtime_error("the saves in " + folder.string() + " are in use by another running game") {}
};

class Storage {
public:
    // A saved file holds a few characters; a longer one is garbage and reads
    // as nothing (it is still a file: the next write replaces it).
    static constexpr std::size_t kMaxFileBytes = 256;

    // Creates the folders when they are missing. An empty path stands for a
    // folder that could not be found: nothing is read from it or written to it.
    Storage(std::filesystem::path documents, std::filesystem::path temporary);
    ~Storage();
    Storage(Storage&& other) noexcept;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The program's per-user data folder `appFolder` (a relative path), by
    // the base directory rules: under $XDG_DATA_HOME, or $HOME/.local/share
    // where XDG_DATA_HOME is unset, empty or not an absolute path. An empty
    // path when neither names an absolute folder: there is nowhere to save.
    static std::filesystem::path defaultDocuments(const std::filesystem::path& appFolder);
    // A fresh folder of the program's own, mode 0700, under $TMPDIR or
    // /tmp, named `prefix` and six unpredictable letters or digits; an empty
    // path when none can be made. A running game's is a PrivateFolder
    // (private_folder.h).
    static std::filesystem::path makePrivateTemporary(const std::string& prefix);

    // Names are plain file names: one with a path separator, "..", or
    // nothing at all is refused (an empty path, nothing read, nothing written).
    static bool validName(const std::string& name);
    std::filesystem::path path(Folder folder, const std::string& name) const;
    bool exists(Folder folder, const std::string& name) const;
    // Looks at the file without reading it; no open can block.
    FileState state(Folder folder, const std::string& name) const;
    bool readable(Folder folder, const std::string& name) const { return state(folder, name) == FileState::Present; }

    // What a read found: the state, and the content of a file read whole (for
    // a present file, nothing when it is longer than the read takes: a file
    // that cannot hold a save). A read that fails part way counts as the
    // state it says: not read yet, or left alone.
    struct Contents {
        FileState state = FileState::Missing;
        std::optional<std::string> text;
    };
    Contents read(Folder folder, const std::string& name, std::size_t maxBytes = kMaxFileBytes) const;
    // The whole content, or nothing when the file is missing, left alone, not
    // read yet or longer than maxBytes.
    std::optional<std::string> readWhole(Folder folder, const std::string& name,
                                         std::size_t maxBytes = kMaxFileBytes) const;
    // The content up to the first line end, without it.
    std::optional<std::string> readLine(Folder folder, const std::string& name) const;
    // The leading whole number of the content (see parseNumber), or nothing
    // when the file cannot be read or holds no number.
    std::optional<long long> readNumber(Folder folder, const std::string& name) const;
    // readNumber, or the fallback when the file is missing, empty or holds no number.
    long long readNumberOr(Folder folder, const std::string& name, long long fallback) const;

    // Replaces the content atomically, as it stands (no line end is added),
    // keeping the old file's permission bits and, where allowed, its owner.
    // False when it was not written: the old content then stays, and the
    // console is told why (but for a file left alone, which it heard of).
    bool write(Folder folder, const std::string& name, const std::string& text);
    // write(), for the game's own record of its saves (a journal): the same
    // atomic replacement, but no save of the game's, so onWrite is not told.
    bool writeRecord(Folder folder, const std::string& name, const std::string& text);

    // Why a file is left alone for the run, once a look found it so.
    std::optional<std::string> whyLeftAlone(Folder folder, const std::string& name) const;

    // Removes a file whose presence is all it says (a record of the older
    // form, the journal's file): true when it is gone, or was never there. A
    // failure is told to the console.
    bool removeMarker(Folder folder, const std::string& name);

    // One running game per documents folder: an advisory lock (flock) on the
    // folder itself, which needs no right to write it, held until the storage
    // ends. Throws FolderInUse while another game holds it (or another
    // storage of this process: the lock is held per open). False, and the
    // console is told, when the folder cannot be locked: the run goes on
    // without the lock.
    bool lockDocuments();
    bool holdsLock() const { return lockFd_ >= 0; }
    // False once the locked folder is no longer the one at the documents
    // path (removed, or replaced by another): from then on nothing is
    // written there, since it may be another game's, and the console hears
    // of it once.
    bool documentsStillOurs();

    // Removes what writes to these names left behind when the process was
    // killed between making their temporary file and renaming it; no other
    // file. Only while the documents lock is held: without it, such a file
    // may be another running game's save in progress.
    void removeLeftovers(Folder folder, const std::vector<std::string>& names);

    const std::filesystem::path& documents() const { return documents_; }
    const std::filesystem::path& temporary() const { return temporary_; }

    // Told of every successful write, in order: for tests and the driver.
    std::function<void(Folder, const std::string& name, const std::string& text)> onWrite;
    // One line for the maintainer: a file left alone, a save that failed.
    std::function<void(const std::string&)> console;
    // A message the player must see, where someone is there to see it (the
    // windowed game shows a message box): progress that cannot be saved.
    std::function<void(const std::string&)> player;

private:
    const std::filesystem::path& folder(Folder f) const { return f == Folder::Documents ? documents_ : temporary_; }
    struct Opened;
    Opened open(const std::filesystem::path& p) const;
    void leaveAlone(const std::filesystem::path& p, const std::string& why) const;
    void notReadYet(const std::filesystem::path& p, int err) const;
    bool writable(Folder f);
    bool failed(const std::filesystem::path& p, const std::string& why) const;
    bool replace(Folder f, const std::string& name, const std::string& text, bool told);

    std::filesystem::path documents_, temporary_;
    int lockFd_ = -1;  // the documents folder, opened to hold its lock
    dev_t lockedDev_ = 0;
    ino_t lockedIno_ = 0;
    bool lockedKnown_ = false;  // the locked folder's identity, to tell it from another at its path
    bool lostDocuments_ = false;  // the locked folder left the documents path
    mode_t newFileMode_ = 0644;
    // Found by a read or a write, kept for the run with why: looking is what
    // finds them.
    mutable std::map<std::filesystem::path, std::string> leftAlone_;
    mutable std::set<std::filesystem::path> toldNotRead_;
};

// The list of saves a pending record holds: two lines a file, its name and
// its text, each line ended. Nothing when the text is no such list.
using SaveList = std::vector<std::pair<std::string, std::string>>;
std::optional<SaveList> parseSaveList(const std::string& text);
std::string formatSaveList(const SaveList& files);

// A saved text's first line, without its line end (LF or CR LF).
std::string firstLine(const std::string& text);

// The leading whole number of a text as the saved files hold it: optional
// blanks, an optional minus sign and digits; what follows them is ignored, so
// "3000.0" reads 3000 and "12abc" 12. Nothing for a text with no such number
// ("", "abc", "-", "+5") or one out of range.
std::optional<long long> parseNumber(const std::string& text);

}  // namespace engine

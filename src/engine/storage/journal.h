// Every save the game has not yet written whole, in one place: the saves of
// a win, a reset, a flag. A save goes first to the journal's file, naming
// every file still to be written and its text, then to its files in order;
// what was written leaves the journal, and the file goes once nothing is
// left. A kill at any moment therefore leaves, once the next start has
// replayed the journal, every save whole: its old files or its new ones.
//
// A save that fails stays in the journal, in memory and, where it can be
// written, on disk: it is tried again at the next save and at the next
// start, so a disk that gets room back ends with every save written. A later
// save of the same file replaces its entry; saves of other files add
// entries and never drop one. The journal's file never names an older text
// than what a file was since given: where it cannot be rewritten it is
// removed, and where it can be neither, the files it would undo wait.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/storage.h"

namespace engine {

class Journal {
public:
    // A journal holds one entry a file, each a few dozen bytes.
    static constexpr std::size_t kMaxFileBytes = 16384;

    // Whether a file name and its text are a save the game could make; a
    // journal's file or record holding anything else is dropped whole.
    using Check = std::function<bool(const std::string& name, const std::string& text)>;

    Journal(Storage& storage, Folder folder, std::string file, Check check);

    // At start-up, before any save is read: what the journal's file holds is
    // written, in order.
    void load();
    // At start-up: a record of the older form (one save of several files, as
    // the game wrote it before it kept a journal) is taken as a save; the
    // record goes once the journal holds its files or they are written.
    void adopt(const std::string& record);

    enum class Result {
        Written,   // every file written, the journal empty
        Pending,   // in the journal, some file still to be written
        NotBegun,  // nothing changed: the save asked for the journal's file, which cannot be written
        Refused,   // a name or text the check does not take: nothing saved
    };
    // How a save is guarded against a kill in the middle of it.
    enum class Guard {
        Journal,    // the journal's file names it first, when it is more than one file
        Required,   // nothing is written unless the journal's file names it first
        Elsewhere,  // a record of the older form names it already
    };
    // Saves the files together, in their order.
    Result save(const SaveList& files, Guard guard = Guard::Journal);
    // Writes what is pending, in order, stopping at the first file that
    // cannot be written. True when nothing is left.
    bool flush() { return flush(false); }
    // Drops pending entries by name, as though they had never been saved.
    void discard(const std::vector<std::string>& names);

    // The text a file is to hold, while it is not yet written.
    std::optional<std::string> pending(const std::string& name) const;
    bool empty() const { return pending_.empty(); }
    // Whether these files are, each, written (or saved again since) or
    // named by the journal's file.
    bool holds(const SaveList& files) const;

private:
    bool flush(bool guardedElsewhere);
    bool checked(const SaveList& files, const std::string& from) const;
    void enter(const SaveList& files);
    static std::optional<std::string> find(const SaveList& list, const std::string& name);
    // Whether replaying the journal's file now would undo nothing.
    bool fileIsSafe() const;
    bool fileCovers() const;
    bool rewrite();
    bool removeFile();

    Storage& storage_;
    Folder folder_;
    std::string file_;
    Check check_;
    SaveList pending_;   // what is still to be written, in order
    SaveList onDisk_;    // what the journal's file names
    bool fileExists_ = false;
    bool loaded_ = true;  // false while the journal's file could not be read for a passing reason
    std::set<std::string> discarded_;  // named by the journal's file, no longer to be written
};

}  // namespace engine

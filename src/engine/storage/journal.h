// Every save the game has not yet written whole, in one place: the saves of
// a win, a reset, a flag. A save goes first to the journal's file, naming
// every file still to be written and its text, then to its files in order;
// what was written leaves the journal, and the file goes once nothing is
// left. A kill at any moment therefore leaves, once the next start has
// replayed the journal, every save whole: its old files or its new ones. A
// save of several files never begins before the journal's file names it:
// where that file cannot be written, the save waits in memory.
//
// A save that fails stays in the journal, in memory and, where it can be
// written, on disk: it is tried again at the next save and at the next
// start, so a disk that gets room back ends with every save written. A later
// save of the same file replaces its entry; saves of other files add
// entries and never drop one. The journal's file never names an older text
// than what a file was since given: where it cannot be rewritten it is
// removed, and where it can be neither, the files it would undo wait.
//
// A file whose saves keep the best (a high score) is written only where its
// new text is at least as good as what it holds, weighed when it is
// written; while the file cannot be read, the save waits, as a failed write
// does. A pair of files saved together is written whole or not at all: where
// one of them is left alone, the other is not written either.
#pragma once

#include <cstddef>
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
    // For a file whose saves keep the best: how good a text is, as the game
    // reads it (the higher the better), for any text, "" (a missing file's)
    // too. Nothing for a file whose saves are written whatever it holds.
    using Worth = std::function<std::optional<long long>(const std::string& name, const std::string& text)>;
    // The other file of the pair a file belongs to, or "" for none.
    using Partner = std::function<std::string(const std::string& name)>;
    struct Rules {
        Check fits;
        Worth worth;
        Partner partner;
    };

    Journal(Storage& storage, Folder folder, std::string file, Rules rules);
    Journal(Storage& storage, Folder folder, std::string file, Check check)
        : Journal(storage, folder, std::move(file), Rules{std::move(check), {}, {}}) {}

    // At start-up, before any save is read: what the journal's file holds is
    // written, in order. A file that cannot be read now is kept as it is, for
    // a later save or the next start; only one read whole that is no list of
    // the game's saves (or is cut short) is dropped.
    void load();
    // At start-up: a record of the older form (one save of several files, as
    // the game wrote it before it kept a journal) is taken as a save; the
    // record goes once the journal holds its files or they are written. One
    // that cannot be read now stays for the next start.
    void adopt(const std::string& record);

    enum class Result {
        Written,   // every file written, the journal empty
        Pending,   // in the journal, some file still to be written
        NotBegun,  // nothing changed: the save asked for the journal's file, which cannot be written
        Refused,   // a name or text the check does not take: nothing saved
    };
    // How a save is guarded against a kill in the middle of it.
    enum class Guard {
        Journal,    // more than one file: written once the journal's file names it, kept in memory till then
        Required,   // nothing is saved unless the journal's file names it first
        Elsewhere,  // a record of the older form names it already
    };
    // Saves the files together, in their order. A file whose saves keep the
    // best is left out where what it holds, or is still to hold, can be read
    // now and is better.
    Result save(const SaveList& files, Guard guard = Guard::Journal);
    // Writes what is pending, in order, stopping at the first file that
    // cannot be written. True when nothing is left.
    bool flush() { return flush(false); }
    // Drops pending entries by name, as though they had never been saved.
    void discard(const std::vector<std::string>& names);

    // What is still not written at the end of the run: what the journal's
    // file keeps for the next start, and what is lost.
    struct Unsaved {
        SaveList kept, lost;
    };
    // At the end of the run: what is pending is tried once more. Where the
    // journal's file cannot take it, the file is written anew in place of
    // the old one (a disk with room for one more file only), where each
    // save the old one names is still unbegun; else the old one stays.
    Unsaved finish();

    // The text a file is to hold, while it is not yet written.
    std::optional<std::string> pending(const std::string& name) const;
    bool empty() const { return pending_.empty(); }
    // Whether these files are, each, written (or saved again since) or
    // named by the journal's file.
    bool holds(const SaveList& files) const;
    // For a file whose saves keep the best: how good what it holds, or is
    // still to hold, is at least; nothing where that cannot be read now.
    std::optional<long long> savedWorth(const std::string& name) const;

private:
    struct Entry {
        std::string name, text;
        bool guarded = false;  // of a save of several files none of which is written yet
        std::size_t save = 0;  // which save it belongs to
    };

    // The journal's file as this journal writes it: a first line that says
    // how many entries follow, so that a file cut short at any byte tells it,
    // then each file's name and text.
    static std::string format(const SaveList& files);
    bool flush(bool guardedElsewhere);
    bool checked(const SaveList& files, const std::string& from) const;
    void enter(Entry entry);
    const Entry* last(const std::string& name) const;
    std::optional<long long> worth(const std::string& name, const std::string& text) const;
    bool keepsBest(const std::string& name, const std::string& text) const;
    std::optional<long long> fileWorth(const std::string& name) const;
    // Writes the first pending entry, or decides that it needs no write;
    // false while it has to wait.
    bool writeFirst();
    void written(std::size_t save);
    void leftAlone(const std::string& name, const std::string& other);
    void held();
    // Whether the journal's file names a file's pending texts, and whether
    // replaying it would undo what they write.
    bool names(const std::string& name) const;
    bool undoes(const std::string& name) const;
    // Whether replaying the journal's file now would undo nothing.
    bool fileIsSafe() const;
    bool fileCovers() const;
    bool rewrite();
    bool writeFile(const SaveList& files);
    bool removeFile();

    Storage& storage_;
    Folder folder_;
    std::string file_;
    Rules rules_;
    std::vector<Entry> pending_;  // what is still to be written, in order
    SaveList onDisk_;             // what the journal's file names
    bool fileExists_ = false;
    bool loaded_ = true;  // false while the journal's file could not be read for a passing reason
    std::set<std::string> discarded_;  // named by the journal's file, no longer to be written
    std::size_t saves_ = 0;            // saves entered so far
    bool toldHeld_ = false, toldPlayer_ = false;
};

}  // namespace engine

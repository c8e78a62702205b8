#include "engine/storage/journal.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// The first line of the journal's file: "saves journal, entries: N".
const std::string kHead = "saves journal, entries: ";

const std::string& nameOf(const std::pair<std::string, std::string>& e) { return e.first; }
const std::string& textOf(const std::pair<std::string, std::string>& e) { return e.second; }
template <class Entry>
const std::string& nameOf(const Entry& e) {
    return e.name;
}
template <class Entry>
const std::string& textOf(const Entry& e) {
    return e.text;
}

// The texts a list gives a file, in order.
template <class List>
std::vector<std::string> textsFor(const List& list, const std::string& name) {
    std::vector<std::string> texts;
    for (const auto& e : list)
        if (nameOf(e) == name) texts.push_back(textOf(e));
    return texts;
}

bool endsWith(const std::vector<std::string>& all, const std::vector<std::string>& tail) {
    return all.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), all.rbegin());
}

// The number of entries the rest of a first line after kHead announces, if
// it is one.
std::optional<std::size_t> announced(std::string_view count) {
    const char* end = count.data() + count.size();
    std::size_t n = 0;
    auto [ptr, ec] = std::from_chars(count.data(), end, n);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}

}  // namespace

Journal::Journal(Storage& storage, Folder folder, std::string file, Rules rules)
    : storage_(storage), folder_(folder), file_(std::move(file)), rules_(std::move(rules)) {}

std::string Journal::format(const SaveList& files) {
    return kHead + std::to_string(files.size()) + "\n" + formatSaveList(files);
}

const Journal::Entry* Journal::last(const std::string& name) const {
    auto it = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Entry& e) { return e.name == name; });
    return it == pending_.rend() ? nullptr : &*it;
}

std::optional<std::string> Journal::pending(const std::string& name) const {
    if (const Entry* e = last(name)) return e->text;
    return std::nullopt;
}

std::optional<long long> Journal::worth(const std::string& name, const std::string& text) const {
    return rules_.worth ? rules_.worth(name, text) : std::nullopt;
}

// Only a text better than a missing file's keeps the best: one that is no
// better (a reset's) is written whatever the file holds.
bool Journal::keepsBest(const std::string& name, const std::string& text) const {
    auto w = worth(name, text), none = worth(name, "");
    return w && none && *w > *none;
}

std::optional<long long> Journal::fileWorth(const std::string& name) const {
    const Storage::Contents c = storage_.read(folder_, name);
    if (c.state == FileState::Missing) return worth(name, "");
    // A file too long to be a save reads as a missing one's default.
    if (c.state == FileState::Present) return worth(name, c.text.value_or(""));
    return std::nullopt;
}

std::optional<long long> Journal::savedWorth(const std::string& name) const {
    if (!worth(name, "")) return std::nullopt;
    if (const Entry* e = last(name)) return worth(name, e->text);
    // A journal's file not read yet may name anything for it.
    if (!loaded_) return std::nullopt;
    return fileWorth(name);
}

bool Journal::checked(const SaveList& files, const std::string& from) const {
    for (const auto& [name, text] : files) {
        if (!Storage::validName(name) || !rules_.fits || !rules_.fits(name, text)) {
            if (storage_.console)
                storage_.console(from + " names " + (Storage::validName(name) ? name : std::string("a file")) +
                                 " with a value it may not hold: dropped, nothing of it written");
            return false;
        }
    }
    return !files.empty();
}

// A later save of a file replaces its entry, which moves to the end: the
// order of the files of the latest save is the order they are written in.
// A save that keeps the best, after another of the same file, takes its
// place with the better text of the two; after one written whatever the
// file holds (a reset's), or one held back for the journal where it is not
// (or the other way round), it comes after it, to be weighed against it: a
// save held back is not begun through another's entry.
void Journal::enter(Entry entry) {
    if (keepsBest(entry.name, entry.text)) {
        auto it = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Entry& e) { return e.name == entry.name; });
        if (it != pending_.rend() && keepsBest(it->name, it->text) && it->guarded == entry.guarded) {
            if (*worth(entry.name, entry.text) > *worth(it->name, it->text)) it->text = entry.text;
            return;
        }
    } else {
        std::erase_if(pending_, [&](const Entry& e) { return e.name == entry.name; });
    }
    pending_.push_back(std::move(entry));
}

void Journal::load() {
    const std::string where = storage_.path(folder_, file_).string();
    const Storage::Contents c = storage_.read(folder_, file_, kMaxFileBytes);
    switch (c.state) {
        case FileState::Missing:
        case FileState::LeftAlone:  // nothing can be read there, nor written
            loaded_ = true;
            fileExists_ = false;
            return;
        case FileState::NotReadYet:
            // It may name anything: kept as it is, and nothing is written
            // over what it would bring back.
            loaded_ = false;
            return;
        case FileState::Present:
            break;
    }
    loaded_ = true;
    fileExists_ = true;
    std::optional<SaveList> list;
    std::string damage = "holds no list of saves";
    if (c.text && c.text->starts_with(kHead)) {
        const std::size_t lineEnd = c.text->find('\n');
        const auto count = lineEnd == std::string::npos
                               ? std::nullopt
                               : announced(std::string_view(*c.text).substr(kHead.size(), lineEnd - kHead.size()));
        if (count) {
            list = parseSaveList(c.text->substr(lineEnd + 1));
            if (!list || list->size() != *count) {
                list.reset();
                damage = "does not end where its first line says (cut short or damaged)";
            }
        }
    } else if (c.text) {
        // The older build's journal, with no first line of its own.
        list = parseSaveList(*c.text);
    }
    if (!list || !checked(*list, "saves journal " + where)) {
        if (storage_.console && !list) storage_.console("saves journal " + where + " " + damage + ": dropped");
        removeFile();
        return;
    }
    // What was saved while the file could not be read is newer than it.
    std::vector<Entry> unread = std::exchange(pending_, {});
    const std::size_t save = saves_++;
    for (const auto& [name, text] : *list) enter({name, text, false, save});
    for (Entry& e : unread) enter(std::move(e));
    onDisk_ = *list;
    discarded_.clear();
    flush();
}

void Journal::adopt(const std::string& record) {
    const Storage::Contents c = storage_.read(folder_, record);
    if (c.state != FileState::Present) return;  // none, left alone, or for the next start
    const std::string where = storage_.path(folder_, record).string();
    const std::optional<SaveList> list = c.text ? parseSaveList(*c.text) : std::nullopt;
    if (!list || !checked(*list, "saved record " + where)) {
        if (storage_.console && !list) storage_.console("saved record " + where + " holds no list of saves: removed");
        storage_.removeMarker(folder_, record);
        return;
    }
    save(*list, Guard::Elsewhere);
    if (holds(*list)) storage_.removeMarker(folder_, record);
}

Journal::Result Journal::save(const SaveList& files, Guard guard) {
    if (!checked(files, "a save")) return Result::Refused;
    if (!loaded_) load();
    std::vector<Entry> entries;
    for (const auto& [name, text] : files) {
        if (keepsBest(name, text)) {
            const auto saved = savedWorth(name);
            if (saved && *worth(name, text) < *saved) continue;  // no better: nothing to save
        }
        entries.push_back({name, text, false, saves_});
    }
    ++saves_;
    const bool together = guard != Guard::Elsewhere && entries.size() > 1;
    const auto before = pending_;
    for (Entry& e : entries) {
        e.guarded = together;
        enter(std::move(e));
    }
    if (guard == Guard::Required && (!loaded_ || !(fileCovers() || rewrite()))) {
        pending_ = before;
        return Result::NotBegun;
    }
    return flush(guard == Guard::Elsewhere) ? Result::Written : Result::Pending;
}

bool Journal::flush(bool guardedElsewhere) {
    // A journal's file not read yet may name anything: nothing is written
    // over what it would bring back.
    if (!loaded_) {
        load();
        if (!loaded_) return false;
    }
    // The file names every save before one is written; a single file needs
    // it only when the file would undo it.
    const bool together = std::any_of(pending_.begin(), pending_.end(), [](const Entry& e) { return e.guarded; });
    if (!pending_.empty() && ((pending_.size() > 1 && !guardedElsewhere) || together || !fileIsSafe()) &&
        !fileCovers())
        rewrite();
    if (!fileIsSafe()) removeFile();
    while (!pending_.empty()) {
        const Entry& first = pending_.front();
        if (first.guarded && !names(first.name)) {
            held();
            break;
        }
        if (undoes(first.name) || !writeFirst()) break;
    }
    if (pending_.empty()) {
        if (fileExists_) removeFile();
        return true;
    }
    // What is left waits on disk for the next start, where it can.
    if (!fileCovers()) rewrite();
    return false;
}

bool Journal::writeFirst() {
    const Entry first = pending_.front();
    const std::string other = rules_.partner ? rules_.partner(first.name) : "";
    // A pair is written whole or not at all: its other file, still to be
    // written and left alone, keeps this one as it is too.
    if (!other.empty() && last(other) && storage_.state(folder_, other) == FileState::LeftAlone) {
        leftAlone(other, first.name);
        return true;
    }
    // A file that keeps the best and holds better needs no write; one not
    // read yet waits, and one left alone the write refuses.
    bool needed = true;
    if (keepsBest(first.name, first.text)) {
        const std::optional<long long> held = fileWorth(first.name);
        if (!held && !storage_.whyLeftAlone(folder_, first.name)) return false;
        needed = !held || *worth(first.name, first.text) >= *held;
    }
    if (needed && !storage_.write(folder_, first.name, first.text)) {
        if (storage_.state(folder_, first.name) != FileState::LeftAlone) return false;
        leftAlone(first.name, other);
        return true;
    }
    pending_.erase(pending_.begin());
    written(first.save);
    return true;
}

// Once one file of a save is written, the rest of it is to be finished,
// with the journal's file or without.
void Journal::written(std::size_t save) {
    for (Entry& e : pending_)
        if (e.save == save) e.guarded = false;
}

// A file left alone takes no save, and neither does the other file of its
// pair: both stay as they are. The console heard of the file already; the
// player hears of it once a run.
void Journal::leftAlone(const std::string& name, const std::string& other) {
    const std::string where = storage_.path(folder_, name).string();
    const std::string why = storage_.whyLeftAlone(folder_, name).value_or("");
    const bool pair = !other.empty() && last(other);
    std::erase_if(pending_, [&](const Entry& e) { return e.name == name || (pair && e.name == other); });
    if (pair && storage_.console)
        storage_.console("cannot save " + storage_.path(folder_, other).string() + ": it is saved together with " +
                         where + ", which " + why + "; both stay as they are");
    if (toldPlayer_ || !storage_.player) return;
    toldPlayer_ = true;
    storage_.player("Some progress cannot be saved: " + where + " " + why + ".\n" +
                    (pair ? "It and " + other + ", which is saved with it, are left as they are."
                          : "It is left as it is."));
}

void Journal::held() {
    const std::filesystem::path where = storage_.path(folder_, file_);
    if (toldHeld_ || where.empty() || !storage_.console) return;
    toldHeld_ = true;
    const auto why = storage_.whyLeftAlone(folder_, file_);
    storage_.console("saves journal " + where.string() + (why ? " " + *why : " cannot be written") +
                     ": a save of several files waits in memory until it can be, tried again at each save and "
                     "at the end of the run");
}

void Journal::discard(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::erase_if(pending_, [&](const Entry& e) { return e.name == name; });
        if (!textsFor(onDisk_, name).empty()) discarded_.insert(name);
    }
    flush();
}

Journal::Unsaved Journal::finish() {
    flush();
    // Everything the old file names that is not written is pending still:
    // the file goes first, so that the new one finds its room, and should
    // the new one not fit, the old one comes back. Only where each save it
    // names is one of several files none of which is written yet: a kill
    // between the two, or an old file that does not come back, then leaves
    // those saves unbegun, never half written. Any other it keeps as it is.
    const bool namesOnlyUnbegun =
        std::all_of(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.guarded || !names(e.name); });
    if (!pending_.empty() && fileExists_ && !fileCovers() && namesOnlyUnbegun) {
        const SaveList old = onDisk_;
        if (removeFile() && !rewrite()) writeFile(old);
    }
    Unsaved unsaved;
    for (const Entry& e : pending_) (names(e.name) ? unsaved.kept : unsaved.lost).emplace_back(e.name, e.text);
    return unsaved;
}

bool Journal::holds(const SaveList& files) const {
    for (const auto& [name, text] : files) {
        if (pending(name) != text) continue;  // written, or saved again since
        if (!fileExists_ || !names(name)) return false;
    }
    return true;
}

bool Journal::names(const std::string& name) const {
    const auto onDisk = textsFor(onDisk_, name);
    return fileExists_ && !onDisk.empty() && !discarded_.count(name) && endsWith(onDisk, textsFor(pending_, name));
}

bool Journal::undoes(const std::string& name) const {
    return fileExists_ && !textsFor(onDisk_, name).empty() && !names(name);
}

bool Journal::fileIsSafe() const {
    for (const auto& [name, text] : onDisk_) {
        if (last(name) ? !names(name) : discarded_.count(name) > 0) return false;
    }
    return true;
}

bool Journal::fileCovers() const {
    if (!fileExists_ || onDisk_.size() < pending_.size()) return false;
    return std::equal(pending_.begin(), pending_.end(), onDisk_.end() - static_cast<std::ptrdiff_t>(pending_.size()),
                      [](const Entry& e, const auto& d) { return e.name == d.first && e.text == d.second; });
}

bool Journal::rewrite() {
    if (pending_.empty()) return removeFile();
    SaveList files;
    for (const Entry& e : pending_) files.emplace_back(e.name, e.text);
    return writeFile(files);
}

bool Journal::writeFile(const SaveList& files) {
    if (!storage_.writeRecord(folder_, file_, format(files))) return false;
    onDisk_ = files;
    discarded_.clear();
    fileExists_ = true;
    return true;
}

bool Journal::removeFile() {
    if (!storage_.removeMarker(folder_, file_)) return false;
    onDisk_.clear();
    discarded_.clear();
    fileExists_ = false;
    return true;
}

}  // namespace engine

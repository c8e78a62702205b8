#include "engine/storage/journal.h"

#include <algorithm>
#include <utility>

namespace engine {

Journal::Journal(Storage& storage, Folder folder, std::string file, Check check)
    : storage_(storage), folder_(folder), file_(std::move(file)), check_(std::move(check)) {}

std::optional<std::string> Journal::find(const SaveList& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
    if (it == list.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Journal::pending(const std::string& name) const { return find(pending_, name); }

bool Journal::checked(const SaveList& files, const std::string& from) const {
    for (const auto& [name, text] : files) {
        if (!Storage::validName(name) || !check_ || !check_(name, text)) {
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
void Journal::enter(const SaveList& files) {
    for (const auto& [name, text] : files) {
        std::erase_if(pending_, [&](const auto& e) { return e.first == name; });
        pending_.emplace_back(name, text);
    }
}

void Journal::load() {
    const std::string where = storage_.path(folder_, file_).string();
    switch (storage_.state(folder_, file_)) {
        case FileState::Missing:
        case FileState::LeftAlone:  // nothing can be read there, nor written
            loaded_ = true;
            fileExists_ = false;
            return;
        case FileState::NotReadYet:
            loaded_ = false;
            return;
        case FileState::Present:
            break;
    }
    const std::optional<std::string> text = storage_.readWhole(folder_, file_, kMaxFileBytes);
    if (!text && storage_.state(folder_, file_) == FileState::NotReadYet) {
        loaded_ = false;
        return;
    }
    loaded_ = true;
    fileExists_ = true;
    const std::optional<SaveList> list = text ? parseSaveList(*text) : std::nullopt;
    if (!list || !checked(*list, "saves journal " + where)) {
        if (storage_.console && !list) storage_.console("saves journal " + where + " holds no list of saves: dropped");
        removeFile();
        return;
    }
    enter(*list);
    onDisk_ = pending_;
    flush();
}

void Journal::adopt(const std::string& record) {
    if (storage_.state(folder_, record) != FileState::Present) return;
    const std::optional<std::string> text = storage_.readWhole(folder_, record);
    if (!text && storage_.state(folder_, record) == FileState::NotReadYet) return;  // the next start
    const std::string where = storage_.path(folder_, record).string();
    const std::optional<SaveList> list = text ? parseSaveList(*text) : std::nullopt;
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
    const SaveList before = pending_;
    enter(files);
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
    if (!pending_.empty() && ((pending_.size() > 1 && !guardedElsewhere) || !fileIsSafe()) && !fileCovers())
        rewrite();
    if (!fileIsSafe()) removeFile();
    while (!pending_.empty()) {
        const auto& [name, text] = pending_.front();
        if (auto named = find(onDisk_, name); named && *named != text) break;
        if (!storage_.writtenOrLeftAlone(folder_, name, text)) break;
        pending_.erase(pending_.begin());
    }
    if (pending_.empty()) {
        if (fileExists_) removeFile();
        return true;
    }
    // What is left waits on disk for the next start, where it can.
    if (!fileCovers()) rewrite();
    return false;
}

void Journal::discard(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::erase_if(pending_, [&](const auto& e) { return e.first == name; });
        if (find(onDisk_, name)) discarded_.insert(name);
    }
    flush();
}

bool Journal::holds(const SaveList& files) const {
    for (const auto& [name, text] : files) {
        if (pending(name) != text) continue;  // written, or saved again since
        if (!fileExists_ || find(onDisk_, name) != text) return false;
    }
    return true;
}

bool Journal::fileIsSafe() const {
    for (const auto& [name, text] : onDisk_) {
        if (auto p = pending(name)) {
            if (*p != text) return false;
        } else if (discarded_.count(name)) {
            return false;
        }
    }
    return true;
}

bool Journal::fileCovers() const {
    if (!fileExists_) return false;
    return std::all_of(pending_.begin(), pending_.end(),
                       [&](const auto& e) { return find(onDisk_, e.first) == e.second; });
}

bool Journal::rewrite() {
    if (pending_.empty()) return removeFile();
    if (!storage_.writeRecord(folder_, file_, formatSaveList(pending_))) return false;
    onDisk_ = pending_;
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

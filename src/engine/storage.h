// Saved value files in the documents and temporary folders. Reads are
// tolerant; writes are atomic: a temporary file in the same folder, flushed,
// then renamed over the old one, so that a crash at any moment leaves the old
// or the new value and never an empty or torn file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class Folder { Documents, Temporary };

class Storage {
public:
    // Creates the folders when they are missing. An empty path stands for a
    // folder that could not be found: nothing is read from it or written to it.
    Storage(std::filesystem::path documents, std::filesystem::path temporary);
    ~Storage();
    Storage(Storage&& other) noexcept;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The platform's per-user data folder for the game (SDL_GetPrefPath), or
    // an empty path when there is none.
    static std::filesystem::path defaultDocuments();
    // A fresh folder of the game's own, mode 0700, under $TMPDIR or /tmp,
    // with an unpredictable name; an empty path when none can be made.
    static std::filesystem::path makePrivateTemporary();
    // The temporary folder and what it holds are removed when the storage
    // ends: for a folder made by makePrivateTemporary.
    void removeTemporaryAtEnd() { removeTemporary_ = true; }

    // Names are plain file names: one with a path separator, "..", or
    // nothing at all is refused (an empty path, nothing read, nothing written).
    static bool validName(const std::string& name);
    std::filesystem::path path(Folder folder, const std::string& name) const;
    bool exists(Folder folder, const std::string& name) const;
    // Whether the file can be opened for reading.
    bool readable(Folder folder, const std::string& name) const;

    // The whole content, or nothing when the file cannot be read.
    std::optional<std::string> readWhole(Folder folder, const std::string& name) const;
    // The content up to the first line end, without it.
    std::optional<std::string> readLine(Folder folder, const std::string& name) const;
    // The leading whole number of the content (see parseNumber), or nothing
    // when the file cannot be read or holds no number.
    std::optional<long long> readNumber(Folder folder, const std::string& name) const;
    // readNumber, or the fallback when the file is missing, empty or holds no number.
    long long readNumberOr(Folder folder, const std::string& name, long long fallback) const;

    // Replaces the content atomically, as it stands (no line end is added);
    // false when it could not be written, the old content then staying.
    bool write(Folder folder, const std::string& name, const std::string& text);

    const std::filesystem::path& documents() const { return documents_; }
    const std::filesystem::path& temporary() const { return temporary_; }

    // Told of every successful write, in order: for tests and the driver.
    std::function<void(Folder, const std::string& name, const std::string& text)> onWrite;

private:
    const std::filesystem::path& folder(Folder f) const { return f == Folder::Documents ? documents_ : temporary_; }

    std::filesystem::path documents_, temporary_;
    bool removeTemporary_ = false;
};

// The leading whole number of a text as the saved files hold it: optional
// blanks, an optional minus sign and digits; what follows them is ignored, so
// "3000.0" reads 3000 and "12abc" 12. Nothing for a text with no such number
// ("", "abc", "-", "+5") or one out of range.
std::optional<long long> parseNumber(const std::string& text);

}  // namespace engine

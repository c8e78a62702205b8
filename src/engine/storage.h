// Saved value files in the documents and temporary folders. Reads are
// tolerant; writes are atomic: a temporary file in the same folder, flushed,
// then renamed over the old one, so that a crash at any moment leaves the old
// or the new value and never an empty or torn file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

enum class Folder { Documents, Temporary };

class Storage {
public:
    Storage(std::filesystem::path documents, std::filesystem::path temporary);

    // The platform's per-user data folder for the game (SDL_GetPrefPath).
    static std::filesystem::path defaultDocuments();
    // A fresh folder of the game's own, mode 0700, under the system's
    // temporary directory, with an unpredictable name.
    static std::filesystem::path makePrivateTemporary();

    std::filesystem::path path(Folder folder, const std::string& name) const;
    bool exists(Folder folder, const std::string& name) const;
    // Whether the file can be opened for reading.
    bool readable(Folder folder, const std::string& name) const;

    // The whole content, or nothing when the file cannot be read.
    std::optional<std::string> readWhole(Folder folder, const std::string& name) const;
    // The content up to the first line end.
    std::optional<std::string> readLine(Folder folder, const std::string& name) const;
    // The leading whole number of the content (an optional minus sign and
    // digits, after optional blanks), or nothing when there is none.
    std::optional<long long> readNumber(Folder folder, const std::string& name) const;
    // readNumber, or the fallback when the file is missing, empty or holds no number.
    long long readNumberOr(Folder folder, const std::string& name, long long fallback) const;

    // Replaces the content atomically; false when it could not be written.
    bool write(Folder folder, const std::string& name, const std::string& text);

    const std::filesystem::path& documents() const { return documents_; }
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    std::filesystem::path documents_, temporary_;
};

// The leading whole number of a text as the saved files hold it.
std::optional<long long> parseNumber(const std::string& text);

}  // namespace engine

// A running game's own private folder, which tells the games that start
// after it whether it still runs.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class PrivateFolder {
public:
    // The name of the file in the folder whose lock the game holds while it
    // runs (flock: the system lets it go when the process ends, killed or
    // not).
    static constexpr const char* kLockName = "running.lock";

    // Makes a fresh folder (Storage::makePrivateTemporary), its name
    // `prefix` and six letters or digits, and locks its file. Then removes
    // the folders that games of the same user and prefix left in the same
    // base when they ended without removing them (killed, or the machine
    // stopped): see removeEndedGamesFolders. An empty path where no folder
    // can be made.
    explicit PrivateFolder(const std::string& prefix);
    // Removes the folder and all it holds.
    ~PrivateFolder();
    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&& other) noexcept;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Removes each folder in `base` named as makePrivateTemporary names them
    // with `prefix` (not a link), owned by this user, that holds a lock file
    // nobody holds: its game no longer runs. A folder whose game runs holds
    // its lock; one with no lock file (a game's folder being made at this
    // moment, or not a game's at all) is left as it is.
    static void removeEndedGamesFolders(const std::filesystem::path& base, const std::string& prefix);

private:
    void release();

    std::filesystem::path path_;
    int lockFd_ = -1;
};

}  // namespace engine

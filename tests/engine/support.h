// Helpers the engine's tests share, and the game's tests through support.h:
// a private folder, small file readers and writers, a file size limit, and
// a log of the storage's writes. Nothing of the game here.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/storage.h"

namespace testing_support {

// What the name of each folder the engine's tests make begins with.
inline constexpr const char* kTestFolderPrefix = "engine-test-";

// A private folder that is removed again when the test ends.
class TempDir {
public:
    TempDir() : path_(engine::Storage::makePrivateTemporary(kTestFolderPrefix)) {}
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A file size limit for this process while it lives (a write past it fails
// with EFBIG, as on a full disk, rather than ending the process): writes of
// more bytes than it allows fail, so a limit between the length of a value
// and of a record that names it fails the one and not the other.
struct SizeLimit {
    rlimit old{};
    void (*oldHandler)(int);
    explicit SizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        set(bytes);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;
    void set(rlim_t bytes) {
        rlimit l = old;
        l.rlim_cur = std::min(bytes, old.rlim_max);
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~SizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};
inline constexpr rlim_t kNoLimit = RLIM_INFINITY;

// Every write the storage makes, in order, as (file name, text).
struct WriteLog {
    std::vector<std::pair<std::string, std::string>> writes;
    void attach(engine::Storage& storage) {
        storage.onWrite = [this](engine::Folder, const std::string& name, const std::string& text) {
            writes.emplace_back(name, text);
        };
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& w : writes) out.push_back(w.first);
        return out;
    }
};

}  // namespace testing_support

// The game as a whole: the runtime with its parts, the shared values, the
// saved progress, every scene registered by name, and the start-up sequence.
// The windowed front end, the headless driver and the tests all run this.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/config.h"
#include "app/progress.h"
#include "engine/core/runtime.h"

namespace quadrivo {

// Build settings: empty unless the build sets them.
struct BuildSettings {
    std::string adUnitId;
    std::string storeUrl;
    static BuildSettings fromBuild();
};

// The game's data folder, found from the running program's own folder: in
// the build tree the data folder beside it, installed the data folder the
// install put beside the program's (share/quadrivo beside bin). Throws
// std::runtime_error naming both when neither holds the data.
std::filesystem::path findGameData();

class StartUp;

class Game {
public:
    Game(engine::RuntimeParts parts, ContentSettings content, BuildSettings build = BuildSettings::fromBuild());
    ~Game();

    // The start-up sequence, once per launch, before the first frame.
    void start();
    void frame() { rt_.frame(); }
    // The end of the run: what is still unsaved is tried once more, and what
    // still cannot be written is named.
    void end() { progress_.endOfRun(); }

    engine::Runtime& rt() { return rt_; }
    SharedValues& shared() { return shared_; }
    Progress& progress() { return progress_; }
    const ContentSettings& content() const { return content_; }
    const BuildSettings& build() const { return build_; }

private:
    void registerScenes();

    ContentSettings content_;
    BuildSettings build_;
    engine::Runtime rt_;
    SharedValues shared_;
    Progress progress_;
    std::unique_ptr<StartUp> startUp_;
};

}  // namespace quadrivo

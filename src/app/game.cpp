/*
 * Assembles the game around one engine runtime and finds its data folder. Construction ties the
 * saved progress to the runtime's storage and registers the scenes; start() comes afterwards and
 * runs the start-up sequence, which the game then keeps.
 */
#include "app/game.h"

#include <stdexcept>

#include "app/scenes.h"
#include "app/startup.h"
#include "engine/storage/assets.h"

namespace quadrivo {

BuildSettings BuildSettings::fromBuild() {
#ifdef QUADRIVO_AD_UNIT_ID
    return BuildSettings{QUADRIVO_AD_UNIT_ID, QUADRIVO_STORE_URL};
#else
    return BuildSettings{};
#endif
}

std::filesystem::path findGameData() {
    // Set by the build from the install's layout, "../share/quadrivo" by default.
    const std::filesystem::path besideProgram[] = {"data", QUADRIVO_DATA_FROM_PROGRAM};
    if (auto found = engine::findBesideProgram({std::begin(besideProgram), std::end(besideProgram)}, "bg.png"))
        return *found;
    const auto base = engine::programDir().value_or("(the program's folder is unknown)");
    throw std::runtime_error("cannot find the game's data in " + (base / besideProgram[0]).string() + " or " +
                             (base / besideProgram[1]).lexically_normal().string() + "; --assets DIR names it");
}

// Members are built in the order the class declares them, so rt_ and shared_ exist before
// progress_ takes them.
Game::Game(engine::RuntimeParts parts, ContentSettings content, BuildSettings build)
    : content_(content),
      build_(std::move(build)),
      rt_(std::move(parts), content_.engineConfig()),
      progress_(rt_.storage(), shared_) {
    registerScenes();
}

// Defined here because deleting startUp_ needs the complete StartUp, which the header only
// declares.
Game::~Game() = default;

void Game::start() {
    startUp_ = std::make_unique<StartUp>(*this);
    startUp_->run();
}

void Game::registerScenes() { registerGameScenes(*this); }

}  // namespace quadrivo

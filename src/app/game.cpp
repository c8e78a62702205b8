#include "app/game.h"

#include "app/startup.h"
#include "app/scenes.h"

namespace quadrivo {

BuildSettings BuildSettings::fromBuild() {
#ifdef QUADRIVO_AD_UNIT_ID
    return BuildSettings{QUADRIVO_AD_UNIT_ID, QUADRIVO_STORE_URL};
#else
    return BuildSettings{};
#endif
}

Game::Game(engine::RuntimeParts parts, ContentSettings content, BuildSettings build)
    : content_(content),
      build_(std::move(build)),
      rt_(std::move(parts), content_.engineConfig()),
      progress_(rt_.storage(), shared_) {
    registerScenes();
}

Game::~Game() = default;

void Game::start() {
    startUp_ = std::make_unique<StartUp>(*this);
    startUp_->run();
}

void Game::registerScenes() { registerGameScenes(*this); }

}  // namespace quadrivo

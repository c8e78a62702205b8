// The level select `levelselectscene`: 30 numbered level buttons in six rows
// of five, a star badge on each level whose best completion kept stars, a
// lock on each level not yet playable, and Back. Built anew on every entry,
// it reads the saved best star scores into the shared values and unlocks
// level N + 1 once level N has a saved completion.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/progress.h"
#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/ui.h"

namespace quadrivo {

class Game;

class LevelSelect : public engine::Scene {
public:
    LevelSelect(engine::Runtime& rt, const std::string& name, Game& game);

    void create() override;
    void show(engine::Phase phase) override;
    void hide(engine::Phase phase) override;

private:
    struct LevelObjects {
        std::shared_ptr<engine::Button> screen;  // the level's button
        std::shared_ptr<engine::Image> star, star2, star3, lock;
    };

    void onlevtouch(int level);
    void onbackbtntouch();
    bool androidbackbtn(const engine::KeyEvent& e);
    void applyUnlockRule();

    Game& game_;
    std::string backgroundMusic;
    int backgroundMusicChannel = -1;
    std::array<LevelObjects, kLevelCount> levels_;
    std::shared_ptr<engine::Button> backButton;
    engine::Handle androidbackbtn_;
};

}  // namespace quadrivo

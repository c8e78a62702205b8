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
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace quadrivo {

class Game;

// The number a saved text stands for, read whole as a decimal number
// ("3000", "3000.0", " 0 "); nothing for a text that is no number ("", "abc",
// "12abc").
std::optional<double> numberValue(const std::string& text);

// How many stars a saved best star score stands for (0 to 3), or nothing when
// it is no completion at all (-1, another number, no number).
std::optional<int> starsOfCompletion(const std::string& savedText);

// "loadingscene" for level 1, "loadingscene7" for level 7.
std::string loadingSceneName(int level);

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

    void click();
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

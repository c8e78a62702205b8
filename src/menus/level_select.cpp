/*
 * Builds the level menu and handles its input. create() copies the saved scores into the shared
 * values, lays out a grid of buttons and badges, and ends with applyUnlockRule(), which reads
 * those values to decide what opens. show() starts the music, removes the main menu and level
 * scenes and registers the back key; hide() stops the sound and drops the key handler. Taps lead
 * to a level's loading scene, not to the level itself.
 */
#include "menus/level_select.h"

#include "app/game.h"
#include "app/scenes.h"
#include "app/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "levels/level_spec.h"

namespace quadrivo {

using engine::KeyEvent;
using engine::isBackRelease;
using engine::Phase;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};

// Pads to two digits: 7 gives "07", 12 stays "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

LevelSelect::LevelSelect(engine::Runtime& rt, const std::string& name, Game& game) : Scene(rt, name), game_(game) {}

void LevelSelect::create() {
    backgroundMusic = sounds::kMusic;

    // Every saved best star score, as text, into the shared values.
    auto& scores = game_.shared().levStarScore;
    // Must come before applyUnlockRule() below, which reads these texts rather than the progress.
    // Levels count from 1, the array from 0.
    for (int n = 1; n <= kLevelCount; ++n) scores[n - 1] = game_.progress().starScoreText(n);

    auto bg = engine::newImage(&view(), "bg.png", 0, 0);
    bg->name = "background";
    bg->x = 160;
    bg->y = 160;

    auto centre = [](int n, double& bx, double& by) {
        // Five columns, 60 units apart both ways. Level 7 has column 1 and row 1, so its centre is
        // (100, 90).
        bx = 40 + 60 * ((n - 1) % 5);
        by = 30 + 60 * ((n - 1) / 5);
    };

    for (int n = 1; n <= kLevelCount; ++n) {
        double bx, by;
        centre(n, bx, by);
        engine::ButtonDef def;
        def.defaultFile = "pausescreen2.png";
        def.overFile = "pausescreen.png";
        def.width = 50;
        def.height = 50;
        def.label = twoDigits(n);
        def.fontSize = 18.75;
        def.labelColor = kWhite;
        def.labelOverColor = kBlack;
        def.labelYOffset = -10;
        // n is captured by value because the release comes long after the loop has ended.
        def.onRelease = [this, n] { onlevtouch(n); };
        auto b = engine::newButton(&view(), std::move(def), bx, by);
        b->name = "lev" + std::to_string(n) + "screen";
        // Level 1 needs no earlier completion; the other buttons stay disabled until
        // applyUnlockRule() enables them.
        b->setEnabled(n == 1);
        levels_[n - 1].screen = b;
    }

    engine::ButtonDef back;
    back.defaultFile = "backbtndefault.png";
    back.overFile = "backbtnover.png";
    back.width = 60;
    back.height = 60;
    back.onRelease = [this] { onbackbtntouch(); };
    backButton = engine::newButton(&view(), std::move(back), 40, 460);
    backButton->name = "backButton";

    auto badge = [this](const std::string& name, const char* file, double w, double h, double x, double y,
                        bool shown) {
        auto img = engine::newImage(&view(), file, w, h);
        img->name = name;
        img->x = x;
        img->y = y;
        img->visible = shown;
        return img;
    };
    for (int n = 1; n <= kLevelCount; ++n) {
        double bx, by;
        centre(n, bx, by);
        const std::string lev = "lev" + std::to_string(n);
        LevelObjects& o = levels_[n - 1];
        // All three star badges start hidden, and at most one is shown later. Level 7's single
        // star lands at (85, 102).
        o.star = badge(lev + "star", "star.png", 13.75, 14, bx - 15, by + 12, false);
        o.star2 = badge(lev + "star2", "star2.png", 33.75, 18.75, bx - 7.5, by + 12, false);
        o.star3 = badge(lev + "star3", "star3.png", 46.875, 18.75, bx, by + 12, false);
        // Level 1 has no lock object. That is fine for applyUnlockRule(), which touches locks from
        // level 2 up.
        if (n > 1) o.lock = badge(lev + "lock", "lock.png", 18.75, 18.75, bx, by + 10, true);
    }

    applyUnlockRule();
}

// Level N's saved completion shows its star badge and opens level N + 1; the
// rule only ever enables and unlocks, and never looks further back.
void LevelSelect::applyUnlockRule() {
    const auto& scores = game_.shared().levStarScore;
    for (int n = 1; n <= kLevelCount; ++n) {
        auto stars = starsOfCompletion(scores[n - 1]);
        // A level without a completion opens nothing, but the loop goes on: with only 1 and 3
        // completed, levels 2 and 4 open while 3 stays locked.
        if (!stars) continue;
        LevelObjects& o = levels_[n - 1];
        if (*stars == 3) o.star3->visible = true;
        if (*stars == 2) o.star2->visible = true;
        if (*stars == 1) o.star->visible = true;
        // The last level has no successor. For the others, index n is level n + 1, as the array
        // counts from 0.
        if (n < kLevelCount) {
            LevelObjects& next = levels_[n];
            next.screen->setEnabled(true);
            next.lock->visible = false;
        }
    }
}

void LevelSelect::show(Phase phase) {
    if (phase != Phase::Did) return;
    const auto& sound = game_.shared().sound;
    engine::Audio& audio = rt().audio();
    // musicoff at 1 plays at full master volume, musicon at 1 plays at volume zero. If both are 1
    // the first wins; if neither is, no music starts and the volume stays as it was.
    if (sound.musicoff == 1) {
        backgroundMusicChannel = audio.playMusic(backgroundMusic, 0);
        audio.setMasterVolume(1);
    } else if (sound.musicon == 1) {
        backgroundMusicChannel = audio.playMusic(backgroundMusic, 0);
        audio.setMasterVolume(0);
    }

    engine::SceneManager& scenes = rt().scenes();
    scenes.remove(kMainMenuScene);
    for (int n = 1; n <= kLevelCount; ++n) scenes.remove(sceneNamesOf(n).levelScene);

    androidbackbtn_ = rt().keys.add(this, [this](const KeyEvent& e) { return androidbackbtn(e); });
}

void LevelSelect::hide(Phase phase) {
    if (phase != Phase::Will) return;
    rt().audio().stopAll();
    androidbackbtn_.reset();
}

void LevelSelect::onlevtouch(int level) {
    click(game_);
    rt().scenes().gotoScene(sceneNamesOf(level).loadingScene);
}

void LevelSelect::onbackbtntouch() {
    click(game_);
    rt().scenes().gotoScene(kMainMenuScene);
}

bool LevelSelect::androidbackbtn(const KeyEvent& e) {
    // Only the release of back acts; other key events return false.
    if (!isBackRelease(e)) return false;
    rt().console("Back pressed");
    onbackbtntouch();
    return true;
}

}  // namespace quadrivo

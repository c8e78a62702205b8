// The pause menu with its sound and music toggles, the back key, and the
// level's exits: Restart, Next Level and Level Select, which the results
// screen shares, and the closing screen's Return Home.
#include "app/game.h"
#include "app/scenes.h"
#include "app/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "level/level_scene.h"

namespace quadrivo {

namespace {
constexpr double kRestartDelayMs = 100;
}  // namespace

void LevelScene::createPausePanel() {
    pausescreen = engine::newImage(&view(), "pausescreen.png", 250, 175);
    pausescreen->name = "pausescreen";
    pausescreen->x = 160;
    pausescreen->y = 250;
    pausescreen->visible = false;

    pausescreenbg = engine::newRect(&view(), 160, 250, 400, 800);
    pausescreenbg->name = "pausescreenbg";
    pausescreenbg->fill = {0, 0, 0, 1};
    pausescreenbg->alpha = 0.5;
    pausescreenbg->visible = false;
}

void LevelScene::createMenuButtons() {
    auto hidden = [this](const std::string& name, const std::string& image, double x, double y, Handler fn) {
        auto b = makeButton(name, image, 60, 60, x, y, fn);
        b->visible = false;
        return b;
    };
    resumeButton = hidden("resumeButton", "playbtn", 230, 215, &LevelScene::onresumebtntouch);
    menureplayButton = hidden("menureplayButton", "replaybtn", 160, 215, &LevelScene::replaylevel);
    nextlevelButton = hidden("nextlevelButton", "nextlevelbtn", 90, 215, &LevelScene::gotonextlevel);
    levelselectButton = hidden("levelselectButton", "levelselectbtn", 90, 290, &LevelScene::gotolevelselect);
    audioButton = hidden("audioButton", "audiobtn", 160, 290, &LevelScene::audiooff);
    // The second images of a pair carry a "2" after their state.
    audioButton2 = hidden("audioButton2", "audiobtn", 160, 290, &LevelScene::audioon);
    audioButton2->def.defaultFile = "audiobtndefault2.png";
    audioButton2->def.overFile = "audiobtnover2.png";
    playmusicButton = hidden("playmusicButton", "playmusicbtn", 230, 290, &LevelScene::onplaymusicbtn);
    musicoffButton = hidden("musicoffButton", "musicoffbtn", 230, 290, &LevelScene::onmusicoffbtn);
}

// ---------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------

void LevelScene::onpausebtntouch() {
    stopMovers();
    click(game_);
    pauseid = rt().system().seconds();
    eventRemove();

    pausescreen->visible = true;
    pausescreenbg->visible = true;
    resumeButton->visible = true;

    nextlevelButton->visible = true;
    const bool offered =
        !names_.nextScene.empty() && engine::parseNumber(game_.shared().levStarScore[n_ - 1]) != -1;
    nextlevelButton->alpha = offered ? 1 : kDimmedAlpha;
    nextlevelButton->setEnabled(offered);

    menureplayButton->visible = true;
    levelselectButton->visible = true;

    auto& audio = rt().audio();
    const bool music = musicOn();
    audio.setMasterVolume(music ? 0.5 : 0);
    playmusicButton->visible = music;
    musicoffButton->visible = !music;

    const bool effects = effectsOn();
    audioButton->visible = effects;
    audioButton2->visible = !effects;
    audio.setEffectVolume(effects ? 0.5 : 0);

    replayButton->setEnabled(false);
    pauseButton->setEnabled(false);
    pausebtnval = kPauseMenuOpen;
}

void LevelScene::onresumebtntouch() {
    startMovers();
    click(game_);
    pauseid2 = rt().system().seconds();
    scoreText->add(pauseid2 - pauseid);

    pauseButton->setEnabled(true);
    replayButton->setEnabled(true);
    eventAdd();  // never after the win

    for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
             pausescreen.get(), pausescreenbg.get(), resumeButton.get(), menureplayButton.get(),
             nextlevelButton.get(), levelselectButton.get(), audioButton.get(), audioButton2.get(),
             playmusicButton.get(), musicoffButton.get()}) {
        o->visible = false;
    }

    auto& audio = rt().audio();
    audio.setMasterVolume(musicOn() ? 1 : 0);
    audio.setEffectVolume(effectsOn() ? 1 : 0);
    pausebtnval = kPlaying;
}

// ---------------------------------------------------------------------------
// The toggles: each acts only in the state it shows, and writes both files
// of its pair.
// ---------------------------------------------------------------------------

void LevelScene::audiooff() {
    if (game_.shared().sound.soundoff != 1) return;
    audioButton->visible = false;
    audioButton2->visible = true;
    game_.progress().setSound(false, /*offFileFirst=*/false);
}

void LevelScene::audioon() {
    if (game_.shared().sound.soundon != 1) return;
    // The last level greets the sound coming back with a click.
    if (spec_.showsClosingScreen) rt().audio().playEvent(sounds::kClick);
    audioButton2->visible = false;
    audioButton->visible = true;
    game_.progress().setSound(true, /*offFileFirst=*/true);
}

void LevelScene::onplaymusicbtn() {
    if (game_.shared().sound.musicoff != 1) return;
    click(game_);
    playmusicButton->visible = false;
    musicoffButton->visible = true;
    rt().audio().setMasterVolume(0);
    game_.progress().setMusic(false, /*offFileFirst=*/false);
}

void LevelScene::onmusicoffbtn() {
    if (game_.shared().sound.musicon != 1) return;
    click(game_);
    playmusicButton->visible = true;
    musicoffButton->visible = false;
    rt().audio().setMasterVolume(0.5);
    game_.progress().setMusic(true, /*offFileFirst=*/false);
}

// ---------------------------------------------------------------------------
// The back key
// ---------------------------------------------------------------------------

bool LevelScene::androidbackbtn(const engine::KeyEvent& e) {
    if (!engine::isBackRelease(e)) return false;
    if (pausebtnval == kPlaying) {
        onpausebtntouch();
    } else if (pausebtnval == kPauseMenuOpen) {
        onresumebtntouch();
    }
    return true;
}

// ---------------------------------------------------------------------------
// The exits
// ---------------------------------------------------------------------------

// Common to every exit. Only the first exit released leaves: the others do
// nothing from then on, so nothing can lead elsewhere while Restart waits.
bool LevelScene::beginExit() {
    if (leaving_) return false;
    leaving_ = true;
    click(game_);
    cancelResults();
    endtransval = kNoResults;
    rt().audio().stopEffect();
    return true;
}

void LevelScene::replaylevel() {
    if (!beginExit()) return;
    pausescreenbg->visible = false;
    exitTimer_ = rt().timers().start(kRestartDelayMs, [this] { rt().scenes().gotoScene(names_.replayScene, 0); });
}

void LevelScene::gotonextlevel() {
    if (names_.nextScene.empty() || !beginExit()) return;
    rt().scenes().gotoScene(names_.nextScene, 0);
    pausescreenbg->visible = false;
}

void LevelScene::gotolevelselect() {
    if (!beginExit()) return;
    rt().ads().hide();
    rt().scenes().gotoScene(kLevelSelectScene, 0);
}

// Return Home on the closing screen: the main menu, with the banner left
// shown.
void LevelScene::gohome() {
    if (!beginExit()) return;
    rt().scenes().gotoScene(kMainMenuScene, 0);
}

}  // namespace quadrivo

// The moving parts of the main menu: the first-show sequence (the blocks slide
// in, meet and explode, then the title and the buttons fade in one by one),
// the later-show variant, the endless title pulse, and the help screen's pages
// over its looping three-move demonstration.
#include "app/game.h"
#include "app/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "level/blocks.h"
#include "menus/main_menu.h"

namespace quadrivo {

using engine::TweenTo;

const std::array<const char*, 5> kHelpPages = {
    "In Quadrivo, you are presented \nwith a puzzle consisting of a maze \nand 2 movable blocks.",
    "The objective is to make these 2 blocks \ncollide with each other by navigating \nthem through the maze "
    "using swipes: \nYou can swipe up, down, left or right.",
    "The blue block follows your swipe \nmovements while the red block moves \nin the opposite direction.",
    "Complete the levels in as few moves as \npossible to receive 3 stars. \nComplete the levels as fast as "
    "possible \nto receive a time score bonus.",
    "Complete more levels to progress.\nRate and enjoy!",
};

namespace {

struct MazeWall {
    const char* name;
    double width, height, x, y;
};

// The help maze: four inner walls, then the frame of the playing field.
constexpr MazeWall kMaze[8] = {
    {"square3bottom", 20, 140, 197.5, 170}, {"square4bottom", 20, 110, 121, 345},
    {"square5top", 137.5, 20, 138.75, 242.5}, {"square5bottom", 119, 20, 170.5, 285},
    {"left", 10, 300, 10, 250},               {"right", 10, 300, 310, 250},
    {"top", 310, 10, 160, 105},               {"bottom", 310, 10, 160, 395},
};

// The demonstration: each step's wait before the blocks move, and how long
// they move.
constexpr double kStepWaitMs = 500;
constexpr double kStep1Ms = 250;
constexpr double kStep2Ms = 150;
constexpr double kStep3Ms = 150;
constexpr double kCyclePauseMs = 1000;

}  // namespace

void MainMenu::createBlocks() {
    auto block = [this](const char* name, double x, engine::Color fill) {
        auto r = engine::newRect(&view(), x, 250, kBlockSize, kBlockSize);
        r->name = name;
        r->fill = fill;
        engine::physicsOf(*this)->addBody(r, blockBodyDef(10000, 0));
        return r;
    };
    rect = block("rect", -50, kBlueBlock);
    rect2 = block("rect2", 350, kRedBlock);
}

void MainMenu::createHelpMaze() {
    for (std::size_t i = 0; i < maze.size(); ++i) {
        const MazeWall& w = kMaze[i];
        maze[i] = engine::newRect(&view(), w.x, w.y, w.width, w.height);
        maze[i]->name = w.name;
        maze[i]->fill = kWallFill;
        maze[i]->visible = false;
    }
}

// ---- The first show and the later show ----

void MainMenu::menuintro() {
    engine::Tweens& tweens = rt().tweens();
    trans1 = tweens.to(rect, TweenTo{.x = 160.0}, 0, kSlideMs, [this] { playexpsound(); });
    trans2 = tweens.to(rect2, TweenTo{.x = 170.0}, 0, kSlideMs);
    showscreentimer = rt().timers().start(kShowContentMs, [this] { showcontentforfirsttime(); });
}

// The first show's explosion sound follows the music flag, not the sound one.
void MainMenu::playexpsound() {
    if (game_.shared().sound.musicoff == 1) rt().audio().playEvent(sounds::kExplosion);
}

void MainMenu::fadeInButton(engine::Handle& timer, engine::Handle& fade, const std::shared_ptr<engine::Button>& b,
                            double delayMs) {
    timer = rt().timers().start(delayMs, [this, &fade, b] {
        b->visible = true;
        fade = rt().tweens().to(b, TweenTo{.alpha = 1.0}, 0, kFadeMs);
    });
}

void MainMenu::showcontentforfirsttime() {
    for (auto* b : {playButton.get(), settingsButton.get(), helpButton.get(), exitButton.get()})
        b->setEnabled(false);
    title->visible = true;
    titlefadein = rt().tweens().to(title, TweenTo{.alpha = 1.0}, 0, kFadeMs);
    game_.progress().setIntro(1);

    fadeInButton(playbtntimer, playbtntrans, playButton, kButtonStepMs);
    fadeInButton(settingsbtntimer, settingsbtntrans, settingsButton, 2 * kButtonStepMs);
    fadeInButton(helpbtntimer, helptrans, helpButton, 3 * kButtonStepMs);
    fadeInButton(exitbtntimer, exittrans, exitButton, 4 * kButtonStepMs);
    enableTimer_ = rt().timers().start(kEnableAfterContentMs, [this] {
        for (auto* b : {playButton.get(), settingsButton.get(), helpButton.get(), exitButton.get()})
            b->setEnabled(true);
    });
    titletimer = rt().timers().start(kFirstBackKeyMs - kShowContentMs, [this] { makesmall(); });
}

void MainMenu::showcontent() {
    setTitleScreenShown(true);
    for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
             title.get(), playButton.get(), settingsButton.get(), helpButton.get(), exitButton.get()})
        o->alpha = 1;
    titletimer = rt().timers().start(1, [this] { makesmall(); });
}

// ---- The title pulse ----

void MainMenu::makesmall() {
    sizetrans2 = rt().tweens().to(title, TweenTo{.xScale = kPulseScale, .yScale = kPulseScale}, 0, kPulseMs,
                                  [this] { makebig(); });
}

void MainMenu::makebig() {
    sizetrans1 = rt().tweens().to(title, TweenTo{.xScale = 1.0, .yScale = 1.0}, 0, kPulseMs, [this] { makesmall(); });
}

// A new cycle, beginning with the shrink from wherever the title stands.
void MainMenu::restartTitlePulse() {
    sizetrans1.reset();
    sizetrans2.reset();
    titletimer = rt().timers().start(1, [this] { makesmall(); });
}

// ---- The blocks' meeting and the explosion ----

void MainMenu::onCollision(const engine::CollisionEvent& e) {
    if (e.phase != "began") return;
    explode();
    setVisible(false, rect, rect2);
}

// Each start of the explosion hides it kExplosionHideMs after that start;
// two starts can overlap (the meeting and the end of the demonstration's
// cycle).
void MainMenu::explode() {
    startExplosion(rt(), explosion, *rect);
    explosionTimers_[nextExplosionTimer_] = rt().timers().start(kExplosionHideMs, [this] { removeImage(); });
    nextExplosionTimer_ = (nextExplosionTimer_ + 1) % explosionTimers_.size();
}

void MainMenu::removeImage() { explosion->visible = false; }

// ---- The help screen ----

void MainMenu::setMazeShown(bool shown) {
    for (auto& w : maze) w->visible = shown;
}

void MainMenu::onhelpbtntouch() {
    click(game_);
    helptext->text = kHelpPages[0];
    setVisible(true, backButton, nextButton, helptext);
    nextval = 0;
    setVisible(true, rect, rect2);
    recttranstimer = rt().timers().start(1, [this] { moverects1(); });
    setMazeShown(true);
    setTitleScreenShown(false);
    helpval = 1;
    mainmenuval = kOnAnotherScreen;
}

void MainMenu::onnextbtntouch() {
    click(game_);
    helptext->text = kHelpPages[(nextval + 1) % kHelpPages.size()];
    nextTimer_ = rt().timers().start(1, [this] { nextval = (nextval + 1) % static_cast<int>(kHelpPages.size()); });
}

void MainMenu::leaveHelp() {
    restartTitlePulse();
    recttranstimer.reset();
    recttrans1.reset();
    rect2trans1.reset();
    nextTimer_.reset();
    for (auto& t : explosionTimers_) t.reset();
    setVisible(false, rect, rect2, explosion, backButton, nextButton, helptext);
    setMazeShown(false);
    setTitleScreenShown(true);
}

// The demonstration: a swipe right, a swipe up and a swipe right that brings
// the blocks together; the red block's tween carries the chain.
void MainMenu::moverects1() {
    rect->x = 26;
    rect->y = 312.5;
    rect2->x = 295;
    rect2->y = 190;
    setVisible(true, rect, rect2);
    engine::Tweens& tweens = rt().tweens();
    recttrans1 = tweens.to(rect, TweenTo{.x = 101.0}, kStepWaitMs, kStep1Ms);
    rect2trans1 = tweens.to(rect2, TweenTo{.x = 218.5}, kStepWaitMs, kStep1Ms, [this] { moverects2(); });
}

void MainMenu::moverects2() {
    engine::Tweens& tweens = rt().tweens();
    recttrans1 = tweens.to(rect, TweenTo{.y = rect->y - 50}, kStepWaitMs, kStep2Ms);
    rect2trans1 = tweens.to(rect2, TweenTo{.y = rect2->y + 74}, kStepWaitMs, kStep2Ms, [this] { moverects3(); });
}

void MainMenu::moverects3() {
    engine::Tweens& tweens = rt().tweens();
    recttrans1 = tweens.to(rect, TweenTo{.x = rect->x + 60}, kStepWaitMs, kStep3Ms);
    rect2trans1 = tweens.to(rect2, TweenTo{.x = rect2->x - 50}, kStepWaitMs, kStep3Ms, [this] { repeatmoverects(); });
}

void MainMenu::repeatmoverects() {
    explode();
    recttranstimer = rt().timers().start(kCyclePauseMs, [this] { moverects1(); });
}

}  // namespace quadrivo

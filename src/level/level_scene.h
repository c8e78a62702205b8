// The play screen every level runs on, built from the level's row: the two
// blocks and the walls, swipes and their mirrored impulses, moves and stars,
// the level clock, the completion test, the win and its results screen, the
// pause menu with its toggles and exits, level 1's swipe tutorial and the
// banner. One type serves every level name; no level has code of its own.
//
// The members are spread over level_scene.cpp (lifecycle, swipes, the win),
// results.cpp, pause_menu.cpp and banner.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/anim.h"
#include "engine/core/display.h"
#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/ui.h"
#include "levels/level_spec.h"

namespace engine {
class Body;
}

namespace quadrivo {

class ClosingScreen;
class Game;
class MovingObstacles;
class Tutorial;

// The time bonus for a level clock of `finaltime` whole seconds: 98.9 points
// per second under par, rounded half up, never below 0.
long long timeBonus(int parSeconds, long long finaltime);

// The closed bounding-box test: true when both objects exist and their boxes
// overlap or only touch.
bool hasCollided(const engine::DisplayObject* a, const engine::DisplayObject* b);

// One-shot timers held until they fire or are cancelled together; each
// forgets itself once it has fired.
class TimerSet {
public:
    explicit TimerSet(engine::Timers& timers) : timers_(timers) {}
    void start(double delayMs, std::function<void()> fn);
    void clear() { pending_.clear(); }

private:
    engine::Timers& timers_;
    std::map<std::uint64_t, engine::Handle> pending_;
    std::uint64_t next_ = 1;
};

class LevelScene : public engine::Scene {
public:
    LevelScene(engine::Runtime& rt, const std::string& name, Game& game, const LevelSpec& spec);
    ~LevelScene() override;

    void load() override;
    void create() override;
    void show(engine::Phase phase) override;
    void hide(engine::Phase phase) override;
    std::map<std::string, double> state() const override;

private:
    // The alpha of Next Level where it is not offered (the pause menu and
    // the results alike).
    static constexpr double kDimmedAlpha = 0.3;

    enum class Direction { Left, Right, Up, Down };
    using Handler = void (LevelScene::*)();

    // level_scene.cpp
    bool beingPlayed() const { return pausebtnval == kPlaying && endtransval == kNoResults; }
    bool effectsOn() const;
    bool musicOn() const;
    void readSavedFiles();
    void createBlocks();
    void createWalls();
    void createHud();
    void createTopBar();
    std::shared_ptr<engine::Button> makeButton(const std::string& name, const std::string& image, double w,
                                              double h, double x, double y, Handler onRelease);
    void eventAdd();
    void eventRemove();
    void swipe(const engine::TouchEvent& t);
    void swipeDone();
    bool arrowkey(const engine::KeyEvent& e);
    void checkSwipeDirection();
    void move(Direction d);
    void checkRect2CollidesRect(const engine::CollisionEvent& e);
    void win();
    void explode();
    void removeImage();
    void stopMovers();
    void startMovers();
    void cancelAll();

    // results.cpp
    void createResultsBackdrop();
    void createResultsObjects();
    void startResultsBackdrop();
    void sound5();
    void showscorescreen();
    void showScoreTexts();
    void startClosingSequence();
    void cancelResults();

    // pause_menu.cpp
    void createPausePanel();
    void createMenuButtons();
    void onpausebtntouch();
    void onresumebtntouch();
    void audiooff();
    void audioon();
    void onplaymusicbtn();
    void onmusicoffbtn();
    bool androidbackbtn(const engine::KeyEvent& e);
    void replaylevel();
    void gotonextlevel();
    void gotolevelselect();
    void gohome();
    bool beginExit();

    // banner.cpp
    void setUpBanner();
    void onSystemEvent(const engine::SystemEvent& e);

    Game& game_;
    const LevelSpec& spec_;
    const int n_;  // the level number
    const LevelSceneNames names_;

    // The level state.
    enum : int { kPlaying = 0, kPauseMenuOpen = 1, kWon = 2 };
    int pausebtnval = kPlaying;
    // The results phase: none, won with the results pending, then the steps
    // the results sequence has scheduled (it ends at kResultsLineScheduled + 2).
    enum : int {
        kNoResults = 0,
        kResultsPending = 1,
        kResultsBegun = 2,
        kResultsButtonsScheduled = 3,
        kResultsStarScheduled = 4,  // plus the index of the star, 0 to 2, lit or not
        kResultsLineScheduled = 7,  // plus the index of the score line, 0 to 2
    };
    int endtransval = kNoResults;
    int count = 0;
    int swipeval = 0;      // level 1: 1 once the first move of this visit is made
    bool won_ = false;      // swipes are off for good
    bool leaving_ = false;  // an exit has been released

    double endX = 0, endY = 0, xDistance = 0, yDistance = 0;
    long long id = 0, id2 = 0, finaltime = 0, id3 = 0, timescore = 0;
    long long pauseid = 0, pauseid2 = 0;
    long long starscore = 0, finalscore = 0;
    long long levhighscore = 0;  // the level's saved high score, read at create
    long long prevscore = -1;    // the level's saved best star score, read at create
    long long swipeval2 = 1;     // the tutorial flag, read at create (levels with the tutorial)
    // The final-level flag, read at create (the last level): not yet
    // completed, the closing screen due, the closing sequence begun.
    enum : long long { kNotCompleted = 0, kClosingDue = 1, kClosingBegun = 2 };
    long long finallevel = kNotCompleted;
    int backgroundMusicChannel = -1;
    std::string backgroundMusic;

    // The play field.
    std::shared_ptr<engine::Image> bg;
    std::unique_ptr<Tutorial> tutorial_;
    std::shared_ptr<engine::RectShape> rect, rect2;
    engine::Body* rectBody = nullptr;
    engine::Body* rect2Body = nullptr;
    std::vector<std::shared_ptr<engine::RectShape>> walls_;
    std::vector<std::shared_ptr<engine::RectShape>> moverObstacles_;
    std::unique_ptr<MovingObstacles> movers_;
    std::shared_ptr<engine::Sprite> explosion;
    std::shared_ptr<engine::Text> movestext, counttext;
    std::array<std::shared_ptr<engine::Image>, 3> stars_;  // star1, star2, star3
    std::shared_ptr<engine::Button> replayButton, pauseButton;

    // The pause menu.
    std::shared_ptr<engine::Image> pausescreen;
    std::shared_ptr<engine::RectShape> pausescreenbg;
    std::shared_ptr<engine::Button> resumeButton, menureplayButton, nextlevelButton, levelselectButton;
    std::shared_ptr<engine::Button> audioButton, audioButton2, playmusicButton, musicoffButton;
    std::unique_ptr<engine::ScoreCounter> scoreText;  // the paused seconds

    // The results screen.
    std::shared_ptr<engine::Image> scorebgfirsthalf, scorebgsecondhalf;
    std::array<std::shared_ptr<engine::Image>, 3> displaystars_;
    std::shared_ptr<engine::Text> starscoretext1, starscoretext2, timescoretext1, timescoretext2;
    std::shared_ptr<engine::Text> finalscoretext1, finalscoretext2, highscoretext1, highscoretext2;
    std::shared_ptr<engine::Image> underline, underline2;
    std::shared_ptr<engine::Text> levelcompletedtext;
    // The last level's closing screen, which its first completion ends in.
    std::unique_ptr<ClosingScreen> closing_;

    // Handlers installed while the scene is shown.
    engine::Handle swipeHandler_, collisionHandler_, keyHandler_, systemHandler_;
    // Timers of play, cancelled when the scene hides.
    TimerSet rearm_;
    engine::Handle controlLock_;
    engine::Handle explosionHide_;
    // Every timer and tween of the win and of the results sequence: the
    // exits cancel them all.
    std::vector<engine::Handle> results_;
    // The delay between Restart and the restart scene.
    engine::Handle exitTimer_;
};

}  // namespace quadrivo

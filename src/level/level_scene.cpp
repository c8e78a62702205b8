// The level scene's lifecycle, swipes, moves and stars, the level clock and
// the win.
#include "level/level_scene.h"

#include <cmath>
#include <utility>

#include "app/game.h"
#include "app/scenes.h"
#include "app/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "level/blocks.h"
#include "level/tutorial.h"
#include "levels/closing_screen.h"
#include "levels/movers.h"

namespace quadrivo {

namespace {

// The background image and the tutorial are both placed by this height, so the two move together.
constexpr double kBackgroundY = 160;
constexpr engine::Color kButtonBlue{0, 0, 1, 1};

// Only Heavy gives a moving body, held upright by its fixed rotation. Every other kind falls to
// the static branch, so a new BodyKind would become an immovable wall unless it gets a case here.
engine::BodyDef wallBody(BodyKind kind) {
    engine::BodyDef def;
    def.bounce = 0;
    if (kind == BodyKind::Heavy) {
        def.type = engine::BodyType::Dynamic;
        def.density = engine::PhysicsWorld::kHeavyDensity;
        def.friction = -1e17;
        def.fixedRotation = true;
        def.heavy = true;
    } else {
        def.type = engine::BodyType::Static;
        def.friction = -100;
    }
    return def;
}

}  // namespace

// The subtraction is done in whole seconds before the scaling. With par 30 and a clock of 27, 3 *
// 98.9 = 296.7 becomes 297. A clock at par gives 0, and one over par gives a negative product that
// the last line turns into 0.
long long timeBonus(int parSeconds, long long finaltime) {
    double product = static_cast<double>(parSeconds - finaltime) * 98.9;
    auto bonus = static_cast<long long>(std::floor(product + 0.5));
    return bonus > 0 ? bonus : 0;
}

// On each axis the boxes meet when the lower edge of one lies within the span of the other, ends
// included. Spans 0 to 40 and 40 to 80 meet, because 40 >= 40 holds. Both axes must agree, so
// boxes that share only a column or only a row do not count.
bool hasCollided(const engine::DisplayObject* a, const engine::DisplayObject* b) {
    if (!a || !b) return false;
    engine::Rect ab = a->bounds(), bb = b->bounds();
    bool left = ab.xMin <= bb.xMin && ab.xMax >= bb.xMin;
    bool right = ab.xMin >= bb.xMin && ab.xMin <= bb.xMax;
    bool up = ab.yMin <= bb.yMin && ab.yMax >= bb.yMin;
    bool down = ab.yMin >= bb.yMin && ab.yMin <= bb.yMax;
    return (left || right) && (up || down);
}

// Each timer gets a fresh key from the counter, so a callback can erase its own entry and no
// other. The callback keeps a pointer to this set, which must therefore stay at its address while
// timers are pending.
void TimerSet::start(double delayMs, std::function<void()> fn) {
    std::uint64_t key = next_++;
    pending_[key] = timers_.start(delayMs, [this, key, fn = std::move(fn)] {
        // Erasing before the call leaves the map settled if fn starts another timer or clears the
        // set.
        pending_.erase(key);  // the timer has fired: its handle has nothing left to cancel
        fn();
    });
}

// The game and the level's row are held by reference and must outlive the scene.
LevelScene::LevelScene(engine::Runtime& rt, const std::string& name, Game& game, const LevelSpec& spec)
    : engine::Scene(rt, name),
      game_(game),
      spec_(spec),
      n_(spec.levelNumber),
      names_(sceneNamesOf(spec.levelNumber)),
      rearm_(rt.timers()) {}

// Defined here and not in the header, where Tutorial, MovingObstacles and ClosingScreen are only
// forward declared: destroying a unique_ptr needs the complete type.
LevelScene::~LevelScene() = default;

bool LevelScene::effectsOn() const { return game_.shared().sound.effectsOn(); }
bool LevelScene::musicOn() const { return game_.shared().sound.musicOn(); }

// ---------------------------------------------------------------------------
// Load, create, show, hide
// ---------------------------------------------------------------------------

void LevelScene::load() {
    // The physics world has to exist before create() runs, since the blocks and the walls add
    // their bodies to it.
    engine::startPhysics(*this);
    // The flag reads the other way round from its name: soundon is 1 while effects are off and can
    // be switched on, the state audioon() requires. So 0 means full effect volume.
    rt().audio().setEffectVolume(game_.shared().sound.soundon == 0 ? 1 : 0);
    setUpBanner();
    // The level clock starts here, at load: a preload counts against par.
    id = rt().system().seconds();
    pausebtnval = kPlaying;
    endtransval = kNoResults;
    swipeval = 0;
}

void LevelScene::create() {
    pausebtnval = kPlaying;
    // The saved values come first because the tutorial is built from swipeval2 just below.
    readSavedFiles();

    bg = engine::newImage(&view(), "bg.png", 0, 0);
    bg->name = "background";
    bg->x = 160;
    bg->y = kBackgroundY;

    if (spec_.showsTutorial) {
        tutorial_ = std::make_unique<Tutorial>(rt(), game_.progress(), swipeval2, kBackgroundY);
        tutorial_->build(view());
    }
    createBlocks();
    createWalls();

    explosion = newExplosion(view());

    createHud();
    backgroundMusic = sounds::kMusic;
    createTopBar();

    createPausePanel();
    // The closing screen's second background covers the field, the top bar
    // and the pause panel, beneath the results halves.
    if (spec_.showsClosingScreen) {
        closing_ = std::make_unique<ClosingScreen>(rt().timers(), rt().tweens());
        closing_->createBackground(view(), bg->x, bg->y);
    }
    // Later objects are drawn above earlier ones. The menu buttons serve the results screen as
    // well as the pause menu, so they are made after both the pause panel and this backdrop; made
    // earlier, they would be hidden beneath it.
    createResultsBackdrop();
    createMenuButtons();
    createResultsObjects();
    // Its texts and buttons lie above every results object.
    if (closing_)
        closing_->createTextsAndButtons(view(), {[this] { gohome(); }, [this] { gotolevelselect(); }});

    // The paused seconds, kept for this visit only: never saved.
    scoreText = std::make_unique<engine::ScoreCounter>(&view(), engine::kSystemBoldFont, 20,
                                                       rt().content().width / 2, 20, 7, true);
    scoreText->text()->name = "scoreText";
    scoreText->text()->visible = false;
    // Each resume adds the length of its pause to this counter, and win() takes the total off the
    // level clock. Both use it without a null test, so it must be made here, before play starts.
    scoreText->set(0);
}

// The two flags are read only on the levels that use them. Elsewhere swipeval2 stays 1 and
// finallevel stays kNotCompleted.
void LevelScene::readSavedFiles() {
    Progress& p = game_.progress();
    levhighscore = p.highScore(n_);
    prevscore = p.starScore(n_);
    if (spec_.showsTutorial) swipeval2 = p.tutorialFlag();
    if (spec_.showsClosingScreen) finallevel = p.finalLevelFlag();
}

void LevelScene::createBlocks() {
    // One definition and one size serve both blocks, so the opposite impulses given by move() act
    // on equal bodies.
    const engine::BodyDef def = blockBodyDef(spec_.blockDensity, spec_.blockFriction);
    rect = engine::newRect(&view(), spec_.blueStart.x, spec_.blueStart.y, kBlockSize, kBlockSize);
    rect->name = "rect";
    rect->fill = kBlueBlock;
    rect2 = engine::newRect(&view(), spec_.redStart.x, spec_.redStart.y, kBlockSize, kBlockSize);
    rect2->name = "rect2";
    rect2->fill = kRedBlock;
    rectBody = engine::physicsOf(*this)->addBody(rect, def);
    rect2Body = engine::physicsOf(*this)->addBody(rect2, def);
}

void LevelScene::createWalls() {
    auto build = [this](const WallRect& w, const std::string& name) {
        auto r = engine::newRect(&view(), w.centreX, w.centreY, w.width, w.height);
        r->name = name;
        r->fill = kWallFill;
        engine::physicsOf(*this)->addBody(r, wallBody(w.bodyKind));
        return r;
    };
    for (std::size_t i = 0; i < spec_.walls.size(); ++i)
        walls_.push_back(build(spec_.walls[i], "wall" + std::to_string(i + 1)));
    // The movers' obstacles are walls like the others; among rectangles of
    // one fill their place in the drawing order shows nowhere.
    std::vector<std::shared_ptr<engine::DisplayObject>> obstacles;
    // Obstacle i belongs to mover i: the list handed to MovingObstacles must keep the order of
    // spec_.movers. The scene keeps its own shared pointers to the same rectangles.
    for (std::size_t i = 0; i < spec_.movers.size(); ++i) {
        moverObstacles_.push_back(build(spec_.movers[i].obstacle, "mover" + std::to_string(i + 1)));
        obstacles.push_back(moverObstacles_.back());
    }
    // On a level without movers this pointer stays null, and startMovers() and stopMovers() do
    // nothing.
    if (!spec_.movers.empty())
        movers_ = std::make_unique<MovingObstacles>(rt().timers(), spec_.movers, std::move(obstacles));
}

void LevelScene::createHud() {
    movestext = engine::newText(&view(), "Moves: ", 60, 10, "freshman", 25);
    movestext->name = "movestext";
    movestext->fill = kBlueBlock;
    count = 0;
    counttext = engine::newText(&view(), "0", 140, 10, "freshman", 25);
    counttext->name = "counttext";
    counttext->fill = kBlueBlock;
    const double xs[3] = {25, 45, 65};
    for (int i = 0; i < 3; ++i) {
        stars_[i] = engine::newImage(&view(), "star.png", 20, 20);
        stars_[i]->name = "star" + std::to_string(i + 1);
        stars_[i]->x = xs[i];
        stars_[i]->y = 35;
    }
}

// The image argument is a stem: "replaybtn" gives "replaybtndefault.png" and "replaybtnover.png".
// The release handler is a member function called on this scene, so a button must not be released
// once the scene is gone.
std::shared_ptr<engine::Button> LevelScene::makeButton(const std::string& name, const std::string& image, double w,
                                                       double h, double x, double y, Handler onRelease) {
    engine::ButtonDef def;
    def.defaultFile = image + "default.png";
    def.overFile = image + "over.png";
    def.width = w;
    def.height = h;
    def.onRelease = [this, onRelease] { (this->*onRelease)(); };
    auto b = engine::newButton(&view(), std::move(def), x, y);
    b->name = name;
    return b;
}

void LevelScene::createTopBar() {
    replayButton = makeButton("replayButton", "replaybtn", 50, 50, 210, 10, &LevelScene::replaylevel);
    replayButton->tint = kButtonBlue;
    pauseButton = makeButton("pauseButton", "pausebtn", 80, 50, 278, 10, &LevelScene::onpausebtntouch);
    pauseButton->tint = kButtonBlue;
    // The buttons start locked under the same test by which show() starts the unlocking timer. If
    // the two tests differed, the buttons could stay disabled.
    bool locked = spec_.controlsLockMs > 0;
    replayButton->setEnabled(!locked);
    pauseButton->setEnabled(!locked);
}

void LevelScene::show(engine::Phase phase) {
    // Everything below waits for the Did phase, so handlers and music start once, not in both
    // phases.
    if (phase != engine::Phase::Did) return;
    auto& scenes = rt().scenes();
    scenes.remove(kLevelSelectScene);
    scenes.remove(names_.replayScene);
    if (!names_.previousLevelScene.empty()) scenes.remove(names_.previousLevelScene);
    scenes.remove(names_.loadingScene);

    eventAdd();
    collisionHandler_ = engine::physicsOf(*this)->collisions.add(
        this, [this](const engine::CollisionEvent& e) { checkRect2CollidesRect(e); });
    // The back key is tried first, and an arrow key is looked at only if androidbackbtn() declines
    // the event.
    keyHandler_ =
        rt().keys.add(this, [this](const engine::KeyEvent& e) { return androidbackbtn(e) || arrowkey(e); });
    systemHandler_ = rt().systemEvents.add(this, [this](const engine::SystemEvent& e) { onSystemEvent(e); });

    if (spec_.controlsLockMs > 0) {
        controlLock_ = rt().timers().start(spec_.controlsLockMs, [this] {
            // The back key can open the pause menu during the lock, and the win can come before it
            // ends. In either state the buttons must stay off; resuming enables them itself.
            if (!beingPlayed()) return;
            replayButton->setEnabled(true);
            pauseButton->setEnabled(true);
        });
    }
    if (tutorial_) tutorial_->start();
    startMovers();

    // The music is started even when it is switched off, at master volume 0. The pause menu's
    // toggle then only has to change the volume.
    backgroundMusicChannel = rt().audio().playMusic(backgroundMusic, 0);
    rt().audio().setMasterVolume(musicOn() ? 1 : 0);
}

void LevelScene::hide(engine::Phase phase) {
    // All is taken down in the Will phase, before the scene has gone. Dropping a handle removes
    // its handler.
    if (phase != engine::Phase::Will) return;
    swipeHandler_.reset();
    collisionHandler_.reset();
    keyHandler_.reset();
    systemHandler_.reset();
    if (tutorial_) tutorial_->cancel();
    rt().audio().stopAll();
    rt().audio().stopEffect();
    stopMovers();
    cancelAll();
}

// These callbacks all use this scene, so none may be left pending when it hides.
void LevelScene::cancelAll() {
    rearm_.clear();
    controlLock_.reset();
    explosionHide_.reset();
    cancelResults();
    exitTimer_.reset();
}

void LevelScene::startMovers() {
    if (movers_) movers_->start();
}

void LevelScene::stopMovers() {
    if (movers_) movers_->stop();
}

std::map<std::string, double> LevelScene::state() const {
    std::map<std::string, double> s{
        {"pausebtnval", pausebtnval},
        {"endtransval", endtransval},
        {"count", count},
        {"touchinput", swipeHandler_ ? 1 : 0},
        {"starscore", static_cast<double>(starscore)},
        {"timescore", static_cast<double>(timescore)},
        {"finalscore", static_cast<double>(finalscore)},
        {"finaltime", static_cast<double>(finaltime)},
        {"pausedseconds", scoreText ? static_cast<double>(scoreText->value()) : 0},
    };
    if (spec_.showsTutorial) {
        s["swipeval"] = swipeval;
        // The tutorial's own flag is preferred, as it may have moved on from the value read at
        // create().
        s["swipeval2"] = static_cast<double>(tutorial_ ? tutorial_->flag() : swipeval2);
    }
    if (spec_.showsClosingScreen) {
        s["finallevel"] = static_cast<double>(finallevel);
        // 0 none, 1 pending, 2 under way, 3 complete.
        s["closingphase"] = closing_ ? static_cast<double>(closing_->phase()) : 0;
    }
    return s;
}

// ---------------------------------------------------------------------------
// Swipes and moves
// ---------------------------------------------------------------------------

void LevelScene::eventAdd() {
    // Both the rearm timer and the resume button call this, so a second call must not install a
    // second handler. After the win nothing turns swipes back on.
    if (won_ || swipeHandler_) return;
    swipeHandler_ = rt().touch.add(this, [this](const engine::TouchEvent& t) { swipe(t); });
}

void LevelScene::eventRemove() { swipeHandler_.reset(); }

// The starting point lives in the game's shared values and not in the scene, so a touch that began
// before this handler was installed is measured from the last beginning recorded by any level.
// Phases other than Began and Ended are ignored.
void LevelScene::swipe(const engine::TouchEvent& t) {
    SharedValues& shared = game_.shared();
    if (t.phase == engine::TouchPhase::Began) {
        shared.beginX = t.x;
        shared.beginY = t.y;
        shared.touchBegun = true;
        return;
    }
    if (t.phase != engine::TouchPhase::Ended) return;
    endX = t.x;
    endY = t.y;
    // A touch whose beginning no handler has seen in the whole run is
    // judged as a tap where it ended.
    if (!shared.touchBegun) {
        shared.beginX = endX;
        shared.beginY = endY;
        shared.touchBegun = true;
    }
    checkSwipeDirection();
    swipeDone();
}

// What follows every finished swipe, whichever way it came.
void LevelScene::swipeDone() {
    eventRemove();
    // swipeval goes back to 0 only at load(), so the tutorial is covered once, by the first move
    // of a visit.
    if (spec_.showsTutorial && swipeval == 0) {
        if (tutorial_) tutorial_->coverForVisit();
        swipeval = 1;
    }
}

// On a keyboard each press of an arrow key is a finished swipe its way,
// taken only where a touch's end would be: while touch input is on.
bool LevelScene::arrowkey(const engine::KeyEvent& e) {
    static const std::pair<const char*, Direction> kArrows[] = {
        {engine::kKeyLeft, Direction::Left},
        {engine::kKeyRight, Direction::Right},
        {engine::kKeyUp, Direction::Up},
        {engine::kKeyDown, Direction::Down},
    };
    // Testing the swipe handler puts the keys under the same rules as touch: no move during the
    // rearm delay, in the pause menu or after the win.
    if (e.phase != engine::KeyPhase::Down || !swipeHandler_) return false;
    for (const auto& [name, d] : kArrows) {
        if (e.keyName != name) continue;
        move(d);
        swipeDone();
        return true;
    }
    return false;
}

void LevelScene::checkSwipeDirection() {
    const SharedValues& shared = game_.shared();
    xDistance = std::abs(endX - shared.beginX);
    yDistance = std::abs(endY - shared.beginY);
    // The longer axis decides. From (100, 100) to (160, 130) the distances are 60 and 30, so the
    // move is Right. Equal distances count as vertical, and a tap, with both at 0, ends as Down.
    if (xDistance > yDistance) {
        move(shared.beginX > endX ? Direction::Left : Direction::Right);
    } else {
        move(shared.beginY > endY ? Direction::Up : Direction::Down);
    }
}

// The blue block gets the impulse in the swipe's direction and the red one its mirror image: with
// an impulse of 5, Left gives (-5, 0) to blue and (5, 0) to red. Input is dropped first, so one
// swipe makes one move.
void LevelScene::move(Direction d) {
    eventRemove();

    const double i = spec_.impulse;
    double ix = 0, iy = 0;
    switch (d) {
        case Direction::Left: ix = -i; break;
        case Direction::Right: ix = i; break;
        case Direction::Up: iy = -i; break;
        case Direction::Down: iy = i; break;
    }
    rectBody->applyLinearImpulse(ix, iy);
    rect2Body->applyLinearImpulse(-ix, -iy);

    rearm_.start(spec_.swipeRearmMs, [this] {
        // If the delay runs out while the pause menu is open, nothing happens here, and
        // onresumebtntouch() gives the input back instead.
        if (beingPlayed()) eventAdd();
    });

    ++count;
    counttext->text = std::to_string(count);
    // A star survives the move that reaches its threshold and goes with the next: with a threshold
    // of 5, the fifth move keeps it and the sixth hides it.
    for (int s = 0; s < 3; ++s)
        if (count > spec_.starThresholds[s]) stars_[s]->visible = false;

    if (effectsOn()) rt().audio().playEvent(sounds::kMove);
}

// ---------------------------------------------------------------------------
// The completion test and the win
// ---------------------------------------------------------------------------

void LevelScene::checkRect2CollidesRect(const engine::CollisionEvent&) {
    // The event is only a prompt to look, whichever bodies it concerns. A block hitting a wall
    // also comes here, and the box test on the two blocks decides.
    if (hasCollided(rect.get(), rect2.get())) win();
}

void LevelScene::win() {
    // Both values leave their playing state at once, so beingPlayed() is false for any rearm or
    // unlock timer still pending.
    endtransval = kResultsPending;
    pausebtnval = kWon;
    rect->visible = false;
    rect2->visible = false;
    won_ = true;
    eventRemove();
    explode();
    if (effectsOn()) rt().audio().playEffect(sounds::kExplosion);
    // The handles go into results_ so that leaving early through an exit cancels the results that
    // are still to come.
    results_.push_back(rt().timers().start(spec_.resultsDelayMs, [this] { showscorescreen(); }));
    results_.push_back(rt().timers().start(500, [this] { sound5(); }));
    rt().audio().stopChannel(backgroundMusicChannel, 0);

    // The level clock stops; the paused seconds do not count.
    id2 = rt().system().seconds();
    // Loaded at second 100, won at 150 and paused for 8, the clock reads 42. With a par of 60 that
    // leaves 18 seconds, and 18 * 98.9 = 1780.2 gives a bonus of 1780.
    finaltime = id2 - id - scoreText->value();
    id3 = timeBonus(spec_.parSeconds, finaltime);
    timescore = id3;
    timescoretext2->text = std::to_string(timescore);

    pauseButton->setEnabled(false);
    std::string& levStarScore = game_.shared().levStarScore[n_ - 1];
    // -1 marks a level not yet completed, and the pause menu offers Next Level only for another
    // value. A score already there is kept. Level numbers start at 1, hence the index n_ - 1.
    if (engine::parseNumber(levStarScore) == -1) levStarScore = "0";
    // The last level's first completion: the closing screen is due. Written
    // at once, so leaving before the results still keeps it due.
    if (spec_.showsClosingScreen && finallevel == kNotCompleted) {
        finallevel = kClosingDue;
        game_.progress().writeNumber(kFinalLevelFile, finallevel);
    }
    startResultsBackdrop();
    // Hiding the blocks does not remove their bodies, so a later contact could otherwise run the
    // win again, with a second set of timers and a later clock.
    collisionHandler_.reset();
}

void LevelScene::explode() {
    // The explosion is started from the blue block, which is already invisible but still holds its
    // position.
    startExplosion(rt(), explosion, *rect);
    explosionHide_ = rt().timers().start(kExplosionHideMs, [this] { removeImage(); });
}

void LevelScene::removeImage() { explosion->visible = false; }

}  // namespace quadrivo

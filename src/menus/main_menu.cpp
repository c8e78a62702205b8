/*
 * Builds the menu's objects up front, nearly all hidden, and moves between screens by flipping
 * their visibility together with a few state integers. Button releases and the back key end in the
 * same handlers, which test those integers to decide what to open or close, so a screen's objects
 * and its integers must change together. `load` has to start physics before `create` adds the
 * blocks' bodies; `show` then starts the timers, music and listeners that `hide` takes down. Sound
 * and reset choices go through the game's progress object, and the toggles are redrawn from the
 * shared sound flags.
 */
#include "menus/main_menu.h"

#include "app/game.h"
#include "app/scenes.h"
#include "app/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "level/blocks.h"

namespace quadrivo {

using engine::Color;
using engine::KeyEvent;
using engine::isBackRelease;
using engine::Phase;

namespace {

constexpr Color kGrey{0.8f, 0.8f, 0.8f, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kTitleTint{0, 0, 0.8f, 1};

constexpr const char* kExitQuestion = "Are you sure you want to \nexit the game?";
constexpr const char* kResetQuestion = "Are you sure you want to \nreset game? all progress \nwill be lost...";
// In the reset prompt's place when the saves could not all be reset.
constexpr const char* kResetFailed =
    "Reset failed: the saves \ncannot be written. Yes \ntries again; No keeps \nwhat is not yet reset.";

}  // namespace

// Each credit: the track and who made it, then its licence, then where the
// music comes from.
const char* const kCreditsText =
    "Music: \n"
    "\n"
    "\u201CCarefree\u201D the Quadrivo team (Quadrivo)\n"
    "Licensed with the game \n"
    "Composed for Quadrivo\n"
    "\n"
    " \u201CWinner Winner\u201D the Quadrivo team (Quadrivo)\n"
    "Licensed with the game \n"
    "Composed for Quadrivo";

// Filled by position in `create`, so the field order matters. For the Play button, 80, 80, "Play",
// 30, 80, 100, 170 means an 80 by 80 plate, a label of size 30 shifted by 80, and a position of
// (100, 170).
struct MainMenu::ButtonSpec {
    const char* name;
    const char* normal;
    const char* pressed;
    double width, height;
    const char* label;
    double labelSize;
    double labelXOffset;
    double x, y;
    bool onTitleScreen;  // tinted, black label when pressed, starts transparent
    bool emboss;
};

MainMenu::MainMenu(engine::Runtime& rt, const std::string& name, Game& game) : Scene(rt, name), game_(game) {}

MainMenu::~MainMenu() = default;

bool MainMenu::effectsOn() const { return game_.shared().sound.effectsOn(); }

// `createBlocks` adds bodies to this scene's physics and `show` registers a collision listener on
// it, so physics must be started before either runs.
void MainMenu::load() { engine::startPhysics(*this); }

std::shared_ptr<engine::Button> MainMenu::makeButton(const ButtonSpec& s, Handler onRelease) {
    engine::ButtonDef def;
    def.defaultFile = s.normal;
    def.overFile = s.pressed;
    def.width = s.width;
    def.height = s.height;
    def.label = s.label;
    def.fontSize = s.labelSize;
    def.labelColor = kGrey;
    def.labelOverColor = s.onTitleScreen ? kBlack : kBlue;
    def.labelXOffset = s.labelXOffset;
    def.emboss = s.emboss;
    // The handler is a pointer to a member function, so it is bound to this menu here. The
    // button's callback therefore must not run after the menu is destroyed.
    def.onRelease = [this, onRelease] { (this->*onRelease)(); };
    auto b = engine::newButton(&view(), std::move(def), s.x, s.y);
    b->name = s.name;
    // Buttons start hidden, and the screen handlers reveal them. Title screen buttons also start
    // at alpha 0, so making one visible is not enough: the intro's fade or `showcontent` has to
    // raise its alpha too.
    b->visible = false;
    if (s.onTitleScreen) {
        b->tint = kTitleTint;
        b->alpha = 0;
    }
    return b;
}

void MainMenu::create() {
    // The integers return to the title screen's values to match freshly built objects. A value
    // left from an earlier visit would make Back or Yes act on a screen that is not open.
    mainmenuval = kOnTitleScreen;
    settingsval = 0;
    exitval = 0;
    resetval = 0;
    helpval = 0;
    creditsval = 0;
    nextval = 0;

    auto bg = engine::newImage(&view(), "bg.png", 0, 0);
    bg->name = "background";
    bg->x = 160;
    bg->y = 160;

    createBlocks();

    pausescreenbg = engine::newRect(&view(), 160, 280, 400, 900);
    pausescreenbg->name = "pausescreenbg";
    pausescreenbg->fill = Color{0, 0, 0, 1};
    pausescreenbg->alpha = 0.5;
    pausescreenbg->visible = false;

    // Both texts start empty. The handler that opens a prompt or the help screen sets the wording
    // before showing it, so one object can serve several messages.
    auto greyText = [this](const char* name, double x, double y) {
        auto t = engine::newText(&view(), "", x, y, engine::kSystemBoldFont, 17);
        t->name = name;
        t->fill = kGrey;
        t->visible = false;
        return t;
    };
    prompttext = greyText("prompttext", 170, 210);
    helptext = greyText("helptext", 170, 30);

    creditsimage = engine::newText(&view(), kCreditsText, 165, 150, engine::kSystemBoldFont, 13);
    creditsimage->name = "creditsimage";
    creditsimage->xScale = 0.95;
    creditsimage->yScale = 2;
    creditsimage->visible = false;

    title = engine::newImage(&view(), "title6.png", 360, 170);
    title->name = "title";
    title->x = 170;
    title->y = 60;
    title->alpha = 0;
    title->visible = false;

    const char* plate4 = "blanksqdefault4.png";
    const char* plate4Over = "blanksqover4.png";
    playButton = makeButton({"playButton", "playbtndefault.png", "playbtnover.png", 80, 80, "Play", 30, 80, 100,
                             170, true, true},
                            &MainMenu::onplaybtntouch);
    settingsButton = makeButton({"settingsButton", "settingsbtndefault.png", "settingsbtnover.png", 80, 80,
                                 "Settings", 30, 107, 127, 265, true, true},
                                &MainMenu::onsettingsbtntouch);
    helpButton = makeButton({"helpButton", "helpbtndefault.png", "helpbtnover.png", 80, 80, "Help", 30, 82, 102,
                             360, true, true},
                            &MainMenu::onhelpbtntouch);
    resetgameButton = makeButton(
        {"resetgameButton", plate4, plate4Over, 220, 60, "Reset Game", 35, 0, 160, 150, false, true},
        &MainMenu::onresetgamebtntouch);
    rategameButton = makeButton(
        {"rategameButton", plate4, plate4Over, 220, 60, "Rate Game", 35, 0, 160, 350, false, true},
        &MainMenu::onrategametouch);
    creditsButton = makeButton(
        {"creditsButton", plate4, plate4Over, 220, 60, "Credits", 35, 0, 160, 250, false, true},
        &MainMenu::oncreditstouch);
    // The two effects toggles share the spot (220, 50), and the two music toggles share (100, 50),
    // so one of each pair may be visible at a time. The button names tell the current state, not
    // the action: playsoundsButton shows while effects play, and pressing it mutes them.
    playsoundsButton = makeButton({"playsoundsButton", "audiobtndefault.png", "audiobtnover.png", 100, 100, "", 0,
                                   0, 220, 50, false, true},
                                  &MainMenu::onplaysoundsbtn);
    soundsoffButton = makeButton({"soundsoffButton", "audiobtndefault2.png", "audiobtnover2.png", 100, 100, "", 0,
                                  0, 220, 50, false, true},
                                 &MainMenu::onsoundsoffbtn);
    playmusicButton = makeButton({"playmusicButton", "playmusicbtndefault.png", "playmusicbtnover.png", 100, 100,
                                  "", 0, 0, 100, 50, false, true},
                                 &MainMenu::onplaymusicbtn);
    musicoffButton = makeButton({"musicoffButton", "musicoffbtndefault.png", "musicoffbtnover.png", 100, 100, "",
                                 0, 0, 100, 50, false, true},
                                &MainMenu::onmusicoffbtn);
    // Yes and No serve both the exit and the reset prompt. Their handlers tell the two apart by
    // exitval and resetval.
    yesButton = makeButton(
        {"yesButton", "blanksqdefault3.png", "blanksqover2.png", 70, 40, "Yes", 25, 0, 95, 270, false, true},
        &MainMenu::onyesbtntouch);
    noButton = makeButton(
        {"noButton", "blanksqdefault3.png", "blanksqover2.png", 70, 40, "No", 25, 0, 180, 270, false, true},
        &MainMenu::onnobtntouch);
    backButton = makeButton(
        {"backButton", "backbtndefault.png", "backbtnover.png", 60, 60, "", 0, 0, 40, 460, false, false},
        &MainMenu::onbackbtntouch);
    nextButton = makeButton(
        {"nextButton", "nextbtndefault.png", "nextbtnover.png", 60, 60, "", 0, 0, 280, 460, false, false},
        &MainMenu::onnextbtntouch);
    exitButton = makeButton({"exitButton", "exitbtndefault.png", "exitbtnover.png", 80, 80, "Exit", 30, 78, 97,
                             455, true, true},
                            &MainMenu::onexitbtntouch);

    createHelpMaze();
    explosion = newExplosion(view());

    backgroundMusic = sounds::kMusic;
}

void MainMenu::show(Phase phase) {
    if (phase != Phase::Did) return;
    engine::SceneManager& scenes = rt().scenes();
    scenes.remove(kStartScene);
    scenes.remove(kLevelSelectScene);
    scenes.remove("level30");

    // introval is still 0 until the intro reaches its content step, which sets it to 1. The first
    // show plays the block slide and holds the back key for 4000 ms; later shows bring the title
    // screen up after one tick and hold the key for 500 ms.
    const bool firstShow = game_.shared().introval == 0;
    if (firstShow) {
        menuintro();
        backKeyTimer_ = rt().timers().start(kFirstBackKeyMs, [this] { takeOverBackKey(); });
    } else {
        backKeyTimer_ = rt().timers().start(kLaterBackKeyMs, [this] { takeOverBackKey(); });
        showscreentimer = rt().timers().start(1, [this] { showcontent(); });
    }

    startMusic(firstShow);

    collisionHandler_ =
        engine::physicsOf(*this)->collisions.add(this, [this](const engine::CollisionEvent& e) { onCollision(e); });
    // Installed at once, so a Back release during the opening is swallowed until `takeOverBackKey`
    // swaps in the real handler.
    firstbackbtn_ = rt().keys.add(&firstbackbtn_, [this](const KeyEvent& e) { return firstbackbtn(e); });
}

void MainMenu::startMusic(bool firstShow) {
    const auto& sound = game_.shared().sound;
    engine::Audio& audio = rt().audio();
    // The flags name the toggle on offer rather than the state: musicoff at 1 means music is
    // playing, and musicon at 1 means it is muted.
    if (sound.musicoff == 1) {
        if (firstShow) {
            // On the first show the track waits 1000 ms, past the 600 ms slide of the blocks. The
            // timer is kept in a handle so that leaving early cancels the start.
            musicTimer_ = rt().timers().start(kFirstMusicDelayMs, [this] {
                backgroundMusicChannel = rt().audio().playMusic(backgroundMusic, 1000);
            });
        } else {
            backgroundMusicChannel = audio.playMusic(backgroundMusic, 100);
        }
        audio.setMasterVolume(1);
    } else if (sound.musicon == 1) {
        // Muted music is still started, at master volume 0, because `switchMusic` changes the
        // volume and does not start a track.
        backgroundMusicChannel = audio.playMusic(backgroundMusic, 0);
        audio.setMasterVolume(0);
    }
}

void MainMenu::takeOverBackKey() {
    // The placeholder goes before the real handler is added, so the two are not installed
    // together.
    firstbackbtn_.reset();
    androidbackbtn_ = rt().keys.add(&androidbackbtn_, [this](const KeyEvent& e) { return androidbackbtn(e); });
}

void MainMenu::hide(Phase phase) {
    if (phase != Phase::Will) return;
    // Pending work is cancelled before the audio stops; otherwise a late music timer could start
    // the track again after `stopAll`. The callbacks also hold this menu, so they must not outlive
    // its time on screen.
    cancelAll();
    collisionHandler_.reset();
    androidbackbtn_.reset();
    firstbackbtn_.reset();
    rt().audio().stopAll();
}

void MainMenu::cancelAll() {
    // Every timer and tween handle of the menu belongs in this list or in explosionTimers_. A new
    // one left out would keep running after the menu is hidden. Input and collision handlers are
    // released in `hide` instead.
    for (engine::Handle* h :
         {&titletimer, &sizetrans1, &sizetrans2, &backKeyTimer_, &musicTimer_, &trans1, &trans2, &showscreentimer,
          &playbtntimer, &settingsbtntimer, &helpbtntimer, &exitbtntimer, &titlefadein, &playbtntrans,
          &settingsbtntrans, &helptrans, &exittrans, &enableTimer_, &recttranstimer, &recttrans1, &rect2trans1,
          &nextTimer_})
        h->reset();
    for (auto& t : explosionTimers_) t.reset();
}

std::map<std::string, double> MainMenu::state() const {
    return {{"mainmenuval", mainmenuval}, {"settingsval", settingsval}, {"exitval", exitval},
            {"resetval", resetval},       {"helpval", helpval},         {"creditsval", creditsval},
            {"nextval", nextval}};
}

// ---- Screens ----

void MainMenu::setTitleScreenShown(bool shown) {
    // Changes visibility and leaves alpha alone, so buttons that have already faded in come back
    // at full strength.
    setVisible(shown, title, playButton, settingsButton, helpButton, exitButton);
}

// Shows the one toggle of a pair that the flags call for: the unmute button
// while muted, the mute button while playing.
void MainMenu::showTogglePair(int muted, int playing, engine::Button& unmute, engine::Button& mute) {
    // The two tests are independent. With neither flag at 1 the pair stays as it was, and with
    // both at 1 the second test wins and the mute button shows.
    if (muted == 1) {
        unmute.visible = true;
        mute.visible = false;
    }
    if (playing == 1) {
        mute.visible = true;
        unmute.visible = false;
    }
}

void MainMenu::hideToggles() {
    setVisible(false, playsoundsButton, soundsoffButton, playmusicButton, musicoffButton);
}

void MainMenu::onplaybtntouch() {
    click(game_);
    rt().scenes().gotoScene(kLevelSelectScene);
}

// Shows the settings screen: by the Settings button, on leaving the credits
// and after either answer to the reset prompt.
void MainMenu::onsettingsbtntouch() {
    const SoundSettings& f = game_.shared().sound;
    showTogglePair(f.soundon, f.soundoff, *soundsoffButton, *playsoundsButton);
    // When Back leaves the credits, creditsval is still 1 and `onbackbtntouch` has already
    // clicked, so the click is skipped here. creditsval must therefore be cleared after this line.
    if (effectsOn() && creditsval == 0) click(game_);
    showTogglePair(f.musicon, f.musicoff, *musicoffButton, *playmusicButton);
    setVisible(true, resetgameButton, rategameButton, creditsButton, backButton);
    setTitleScreenShown(false);
    pausescreenbg->visible = false;
    settingsval = 1;
    mainmenuval = kOnAnotherScreen;
    creditsval = 0;
}

void MainMenu::onexitbtntouch() {
    click(game_);
    prompttext->text = kExitQuestion;
    setVisible(true, prompttext, yesButton, noButton, pausescreenbg);
    setTitleScreenShown(false);
    // Marking another screen lets the back key close the prompt through `onbackbtntouch`. That
    // path leaves exitval at 1, and the reset prompt later overwrites it.
    mainmenuval = kOnAnotherScreen;
    exitval = 1;
}

void MainMenu::onresetgamebtntouch() {
    hideToggles();
    click(game_);
    prompttext->text = kResetQuestion;
    setVisible(true, prompttext, yesButton, noButton, pausescreenbg);
    setVisible(false, backButton, resetgameButton, rategameButton, creditsButton);
    resetval = 1;
    // The values 20, 100 and 42 match none of the 0 or 1 tests in the handlers. Yes therefore
    // cannot take this for the exit prompt, even if exitval was left at 1, and No skips its return
    // to the title screen. The back key falls through to the resetval test.
    mainmenuval = kOnResetPrompt;
    exitval = kExitvalOnResetPrompt;
    settingsval = kSettingsvalOnResetPrompt;
}

void MainMenu::onrategametouch() {
    const std::string& url = game_.build().storeUrl;
    // With no store address configured, the button does nothing.
    if (!url.empty()) rt().system().openUrl(url);
}

void MainMenu::oncreditstouch() {
    click(game_);
    hideToggles();
    setVisible(false, resetgameButton, creditsButton, rategameButton);
    setVisible(true, backButton, creditsimage);
    // mainmenuval stays 0 and settingsval stays 1 from the settings screen, and the Back sequence
    // relies on both.
    creditsval = 1;
}

// Yes answers whichever prompt is open: the exit prompt, then the reset
// prompt, each tested on its own.
void MainMenu::onyesbtntouch() {
    if (exitval == 1) {
        click(game_);
        rt().system().requestExit();
    }
    if (resetval == 1) {
        // A reset that could not be done does not pass for one: the prompt
        // stays and says so, Yes tries again and No leaves it.
        if (game_.progress().resetGame()) {
            // The click for a successful reset comes from `onsettingsbtntouch`, which this calls.
            closeResetPrompt();
        } else {
            prompttext->text = kResetFailed;
        }
    }
}

// Either answer to the reset prompt returns to the settings screen.
void MainMenu::closeResetPrompt() {
    setVisible(false, yesButton, noButton, prompttext);
    // Restores the settings buttons and toggles and removes the dimming rectangle. exitval keeps
    // its 100, which counts as closed because the handlers compare it with 1.
    onsettingsbtntouch();
    settingsval = 1;
    creditsval = 0;
    resetval = 0;
    mainmenuval = kOnAnotherScreen;
}

void MainMenu::onnobtntouch() {
    // On the exit prompt both conditions hold. On the reset prompt exitval is 100 and mainmenuval
    // is 20, so this block is skipped and the next one answers.
    if (exitval == 1 || mainmenuval == kOnAnotherScreen) {
        setTitleScreenShown(true);
        setVisible(false, pausescreenbg, prompttext, yesButton, noButton);
        click(game_);
        exitval = 0;
        mainmenuval = kOnTitleScreen;
    }
    if (resetval == 1) {
        // A reset that failed is given up: nothing saved later is reset.
        game_.progress().cancelReset();
        closeResetPrompt();
    }
}

// The Back action, for the Back button and the back key: one click, then
// every test that holds, in order. On the credits screen the first, second
// and fourth hold, which lands on the settings screen.
void MainMenu::onbackbtntouch() {
    click(game_);
    if (mainmenuval == kOnAnotherScreen) {
        setTitleScreenShown(true);
        setVisible(false, pausescreenbg, prompttext, yesButton, noButton);
        mainmenuval = kOnTitleScreen;
    }
    // From plain settings this block and the one above both run, and showing the title screen
    // twice does no harm.
    if (settingsval == 1) {
        hideToggles();
        settingsval = 0;
        setVisible(false, resetgameButton, backButton, rategameButton, creditsButton);
        setTitleScreenShown(true);
    }
    if (helpval == 1) {
        // Besides hiding the help objects, this cancels the demonstration's timers and tweens,
        // which would otherwise show the blocks again over the title screen.
        leaveHelp();
        setTitleScreenShown(true);
        helpval = 0;
    }
    // Must stay last. `onsettingsbtntouch` sets settingsval back to 1 and mainmenuval to 0, so run
    // any earlier, the tests above would close the settings screen it had just opened.
    if (creditsval == 1) {
        creditsimage->visible = false;
        onsettingsbtntouch();
    }
}

// ---- Sound and music toggles ----

// Each toggle flips both flags of its pair, writes both files and shows the
// other button of the pair. Only the unmute toggle of the effects clicks
// whatever the flags say; the mute toggle never clicks.
void MainMenu::onplaysoundsbtn() { switchEffects(false); }

void MainMenu::onsoundsoffbtn() {
    rt().audio().playEvent(sounds::kClick);
    switchEffects(true);
}

void MainMenu::switchEffects(bool on) {
    game_.progress().setSound(on, true);
    // The flags are read after `setSound` has run, so the button shown follows the new state.
    const SoundSettings& f = game_.shared().sound;
    showTogglePair(f.soundon, f.soundoff, *soundsoffButton, *playsoundsButton);
}

void MainMenu::onplaymusicbtn() { switchMusic(false); }

void MainMenu::onmusicoffbtn() { switchMusic(true); }

// The track plays on: only the master volume changes.
void MainMenu::switchMusic(bool on) {
    click(game_);
    rt().audio().setMasterVolume(on ? 1 : 0);
    game_.progress().setMusic(on, true);
    const SoundSettings& f = game_.shared().sound;
    showTogglePair(f.musicon, f.musicoff, *musicoffButton, *playmusicButton);
}

// ---- The back key ----

// Until the menu's own handler takes over, the back key does nothing here.
bool MainMenu::firstbackbtn(const KeyEvent& e) { return isBackRelease(e); }

bool MainMenu::androidbackbtn(const KeyEvent& e) {
    if (!isBackRelease(e)) return false;
    rt().console("Back pressed");
    // The title screen opens the exit prompt, and any screen marked 0 goes Back. The reset prompt,
    // at 20, reaches the last branch and is answered No, so the back key cannot confirm a reset.
    if (mainmenuval == kOnTitleScreen) {
        onexitbtntouch();
    } else if (mainmenuval == kOnAnotherScreen) {
        onbackbtntouch();
    } else if (resetval == 1) {
        onnobtntouch();
    }
    return true;
}

}  // namespace quadrivo

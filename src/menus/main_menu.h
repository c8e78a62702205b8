// The main menu `mainmenu`: one scene holding six screens that are switched by
// showing and hiding objects (the title screen, settings, credits, help, and
// the exit and reset prompts), told apart by seven state integers. The
// first-show sequence, the title pulse and the help pages with their looping
// demonstration live in main_menu_intro.cpp.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/anim.h"
#include "engine/core/display.h"
#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/ui.h"

namespace quadrivo {

class Game;

// The help pages, in order; '\n' breaks a line.
extern const std::array<const char*, 5> kHelpPages;
// The music credits shown by the credits screen.
extern const char* const kCreditsText;

class MainMenu : public engine::Scene {
public:
    // The first-show timeline, counted from the show after the menu is on
    // screen.
    static constexpr double kSlideMs = 600;
    static constexpr double kFirstMusicDelayMs = 1000;
    static constexpr double kShowContentMs = 1500;
    static constexpr double kButtonStepMs = 600;
    static constexpr double kFadeMs = 500;
    static constexpr double kEnableAfterContentMs = 2700;  // buttons usable at 4200
    static constexpr double kFirstBackKeyMs = 4000;
    static constexpr double kLaterBackKeyMs = 500;
    static constexpr double kPulseMs = 1000;
    static constexpr double kPulseScale = 0.8;

    MainMenu(engine::Runtime& rt, const std::string& name, Game& game);
    ~MainMenu() override;

    void load() override;
    void create() override;
    void show(engine::Phase phase) override;
    void hide(engine::Phase phase) override;
    std::map<std::string, double> state() const override;

private:
    using Handler = void (MainMenu::*)();

    template <class... Objects>
    static void setVisible(bool shown, const Objects&... objects) {
        ((objects->visible = shown), ...);
    }

    // main_menu.cpp: screens, prompts, toggles, the back key.
    bool effectsOn() const;
    struct ButtonSpec;
    std::shared_ptr<engine::Button> makeButton(const ButtonSpec& spec, Handler onRelease);
    void startMusic(bool firstShow);
    void setTitleScreenShown(bool shown);
    static void showTogglePair(int muted, int playing, engine::Button& unmute, engine::Button& mute);
    void hideToggles();
    void onplaybtntouch();
    void onsettingsbtntouch();
    void onexitbtntouch();
    void onyesbtntouch();
    void onnobtntouch();
    void closeResetPrompt();
    void onbackbtntouch();
    void onresetgamebtntouch();
    void onrategametouch();
    void oncreditstouch();
    void onplaysoundsbtn();
    void onsoundsoffbtn();
    void onplaymusicbtn();
    void onmusicoffbtn();
    void switchEffects(bool on);
    void switchMusic(bool on);
    bool firstbackbtn(const engine::KeyEvent& e);
    bool androidbackbtn(const engine::KeyEvent& e);
    void takeOverBackKey();
    void cancelAll();

    // main_menu_intro.cpp: the first show, the later show, the title pulse,
    // the explosion, the help screen and its demonstration.
    void createBlocks();
    void createHelpMaze();
    void menuintro();
    void playexpsound();
    void showcontentforfirsttime();
    void showcontent();
    void fadeInButton(engine::Handle& timer, engine::Handle& fade, const std::shared_ptr<engine::Button>& b,
                      double delayMs);
    void makesmall();
    void makebig();
    void restartTitlePulse();
    void onCollision(const engine::CollisionEvent& e);
    void explode();
    void removeImage();
    void onhelpbtntouch();
    void onnextbtntouch();
    void leaveHelp();
    void setMazeShown(bool shown);
    void moverects1();
    void moverects2();
    void moverects3();
    void repeatmoverects();

    Game& game_;

    // The seven states. mainmenuval tells the title screen from the others;
    // the next five are 1 while their screen or prompt is open, else 0, and
    // the reset prompt marks exitval and settingsval too; nextval counts the
    // help pages turned.
    enum : int { kOnAnotherScreen = 0, kOnTitleScreen = 1, kOnResetPrompt = 20 };
    static constexpr int kExitvalOnResetPrompt = 100;
    static constexpr int kSettingsvalOnResetPrompt = 42;
    int mainmenuval = kOnTitleScreen;
    int settingsval = 0;
    int exitval = 0;
    int resetval = 0;
    int helpval = 0;
    int creditsval = 0;
    int nextval = 0;

    std::string backgroundMusic;
    int backgroundMusicChannel = -1;

    std::shared_ptr<engine::RectShape> rect, rect2;  // the blue and the red block
    std::shared_ptr<engine::RectShape> pausescreenbg;
    std::shared_ptr<engine::Text> prompttext, helptext, creditsimage;
    std::shared_ptr<engine::Image> title;
    std::shared_ptr<engine::Button> playButton, settingsButton, helpButton, resetgameButton, rategameButton,
        creditsButton, playsoundsButton, soundsoffButton, playmusicButton, musicoffButton, yesButton, noButton,
        backButton, nextButton, exitButton;
    std::array<std::shared_ptr<engine::RectShape>, 8> maze;
    std::shared_ptr<engine::Sprite> explosion;

    // Handlers installed while the menu is shown.
    engine::Handle collisionHandler_, firstbackbtn_, androidbackbtn_;
    // Deferred work of the show: the back key's take-over, the music start.
    engine::Handle backKeyTimer_, musicTimer_;
    // The first-show sequence and the later show.
    engine::Handle trans1, trans2, showscreentimer, playbtntimer, settingsbtntimer, helpbtntimer, exitbtntimer;
    engine::Handle titlefadein, playbtntrans, settingsbtntrans, helptrans, exittrans, enableTimer_;
    // The title pulse.
    engine::Handle titletimer, sizetrans1, sizetrans2;
    // The help screen and its demonstration.
    engine::Handle recttranstimer, recttrans1, rect2trans1, nextTimer_;
    // Each start of the explosion has its own hiding timer; at most two overlap.
    std::array<engine::Handle, 2> explosionTimers_;
    std::size_t nextExplosionTimer_ = 0;
};

}  // namespace quadrivo

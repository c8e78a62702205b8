/*
 * Runs the main menu in sessions on temporary folders and checks its screens, sounds, files,
 * timing and clean-up. Launch starts a session and keeps the time of the first show, from which
 * until and usable measure. visibleOn, kStates and kPathTo describe the screens: apply walks a
 * path from the title screen, and expectScreen compares the visible objects and state values with
 * the description. To see the effect of one event, a test first reaches the starting screen, then
 * attaches a WriteLog or drains the audio, and then sends the event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/progress.h"
#include "menu_support.h"
#include "menus/main_menu.h"

using namespace quadrivo;
using namespace testing_support;

namespace {

constexpr const char* kClick = "btnclicksound.wav";
using P = std::pair<double, double>;

// A launch on fresh folders, run until the main menu is on screen.
struct Launch {
    TempDir docs, temp;
    std::unique_ptr<Session> session;
    // Not updated when the menu is shown again; tests that come back to it take the new time from
    // runUntilShown.
    double shownAt = 0;  // the main menu's show

    explicit Launch(const std::function<void(const TempDir&)>& prepare = {}, BuildSettings build = {}) {
        // Files have to be in place before the session is built, since it starts from them. The
        // check is needed because calling an empty std::function throws.
        if (prepare) prepare(docs);
        SessionOptions o = optionsFor(docs, temp);
        o.build = build;
        session = std::make_unique<Session>(o);
        shownAt = runUntilShown(*session, "mainmenu");
    }
    Session& s() { return *session; }
    // Waits until `ms` after the menu's show.
    void until(double ms) { s().wait(shownAt + ms - s().now()); }
    // The title screen once its buttons work.
    Session& usable() {
        // The two delays add up to the 4200 ms at which the timeline test expects the buttons to
        // work; 50 ms more puts the clock clearly past it.
        until(MainMenu::kShowContentMs + MainMenu::kEnableAfterContentMs + 50);
        return s();
    }
};

// expectScreen looks at these names alone, so an object left out here goes unnoticed whether it is
// shown or not. The moving blocks rect and rect2 and the explosion are left out, and tests check
// them by name.
const std::vector<std::string> kScreenObjects = {
    "title",           "playButton",     "settingsButton",   "helpButton",      "exitButton",
    "resetgameButton", "rategameButton", "creditsButton",    "playsoundsButton", "soundsoffButton",
    "playmusicButton", "musicoffButton", "yesButton",        "noButton",        "backButton",
    "nextButton",      "prompttext",     "helptext",         "creditsimage",    "pausescreenbg",
    "square3bottom",   "left",
};

// What each screen shows of kScreenObjects; the settings screen's toggles
// follow the flags.
std::set<std::string> visibleOn(Session& s, const std::string& screen) {
    if (screen == "titlescreen") return {"title", "playButton", "settingsButton", "helpButton", "exitButton"};
    if (screen == "exitprompt" || screen == "resetprompt") return {"yesButton", "noButton", "prompttext", "pausescreenbg"};
    if (screen == "settingsscreen") {
        // The flags read against their names: soundoff == 1 means the effects are on. The button
        // shown then is playsoundsButton, and tapping it turns them off. The music pair works the
        // same way.
        const SoundSettings& f = s.game().shared().sound;
        return {"resetgameButton", "rategameButton", "creditsButton", "backButton",
                f.soundoff == 1 ? "playsoundsButton" : "soundsoffButton",
                f.musicoff == 1 ? "playmusicButton" : "musicoffButton"};
    }
    if (screen == "creditsscreen") return {"backButton", "creditsimage"};
    if (screen == "helpscreen") return {"backButton", "nextButton", "helptext", "square3bottom", "left"};
    // Adds a failure but does not stop the test; the empty set then goes into the comparison.
    ADD_FAILURE() << "no screen " << screen;
    return {};
}

// mainmenuval, settingsval, resetval, helpval, creditsval on each screen.
const std::map<std::string, std::array<int, 5>> kStates = {
    {"titlescreen", {1, 0, 0, 0, 0}},   {"exitprompt", {0, 0, 0, 0, 0}},   {"resetprompt", {20, 42, 1, 0, 0}},
    {"settingsscreen", {0, 1, 0, 0, 0}}, {"creditsscreen", {0, 1, 0, 0, 1}}, {"helpscreen", {0, 0, 0, 1, 0}},
};

void expectScreen(Session& s, const std::string& screen) {
    SCOPED_TRACE("on " + screen);
    // Stops this function before objects are looked up in the wrong scene. It does not end the
    // calling test, which goes on after the call.
    ASSERT_EQ(s.sceneName(), "mainmenu");
    std::set<std::string> want = visibleOn(s, screen), seen;
    for (const auto& name : kScreenObjects)
        if (shown(s, name)) seen.insert(name);
    // Comparing whole sets catches an object that should be hidden as well as one that is missing.
    EXPECT_EQ(seen, want);
    // at throws for a screen without an entry, so a new screen needs one here, in visibleOn and,
    // for the transition table, in kPathTo.
    const auto& st = kStates.at(screen);
    EXPECT_EQ(stateOf(s, "mainmenuval"), st[0]);
    EXPECT_EQ(stateOf(s, "settingsval"), st[1]);
    EXPECT_EQ(stateOf(s, "resetval"), st[2]);
    EXPECT_EQ(stateOf(s, "helpval"), st[3]);
    EXPECT_EQ(stateOf(s, "creditsval"), st[4]);
    auto* prompt = dynamic_cast<engine::Text*>(s.object("prompttext"));
    // The two prompts show the same objects, so the text and exitval (1 for exit, 100 for reset)
    // have to tell them apart. On other screens exitval is not checked.
    if (screen == "exitprompt") {
        EXPECT_EQ(prompt->text, "Are you sure you want to \nexit the game?");
        EXPECT_EQ(stateOf(s, "exitval"), 1);
    }
    if (screen == "resetprompt") {
        EXPECT_EQ(prompt->text, "Are you sure you want to \nreset game? all progress \nwill be lost...");
        EXPECT_EQ(stateOf(s, "exitval"), 100);
    }
}

void apply(Session& s, const std::string& event) {
    // The one event that is not an object's name; the rest are tapped by name.
    if (event == "back key") {
        s.key("back");
    } else {
        tapObject(s, event);
    }
}

// Events that lead from the title screen to each screen, in the order they are applied. The title
// screen needs none.
const std::map<std::string, std::vector<std::string>> kPathTo = {
    {"titlescreen", {}},
    {"exitprompt", {"exitButton"}},
    {"helpscreen", {"helpButton"}},
    {"settingsscreen", {"settingsButton"}},
    {"creditsscreen", {"settingsButton", "creditsButton"}},
    {"resetprompt", {"settingsButton", "resetgameButton"}},
};

// The order matters, because the result is compared with the logged names as a list: star score
// then high score for level 1, the same for level 2 and so on, then the final level and swipe
// files. That makes 2 * kLevelCount + 2 names.
std::vector<std::string> resetFiles() {
    std::vector<std::string> v;
    for (int n = 1; n <= kLevelCount; ++n) {
        v.push_back(starScoreFile(n));
        v.push_back(highScoreFile(n));
    }
    v.push_back(kFinalLevelFile);
    v.push_back(kSwipeFile);
    return v;
}

}  // namespace

TEST(MainMenu, TransitionTable) {
    // One event on one screen. `to` equals `from` where the screen stays, and `files` lists the
    // expected writes in order, empty for none.
    struct Row {
        std::string from, event, to;
        int clicks;
        std::vector<std::string> files;
    };
    const std::vector<std::string> sound = {kSoundOffFile, kSoundOnFile};
    const std::vector<std::string> music = {kMusicOffFile, kMusicOnFile};
    // The clicks follow the effects flag as it stands after the event: playsoundsButton turns the
    // effects off and is silent, while playmusicButton leaves them on and clicks. rategameButton
    // makes no click although the effects are on.
    const Row rows[] = {
        {"titlescreen", "playButton", "levelselectscene", 1, {}},
        {"titlescreen", "settingsButton", "settingsscreen", 1, {}},
        {"titlescreen", "helpButton", "helpscreen", 1, {}},
        {"titlescreen", "exitButton", "exitprompt", 1, {}},
        {"titlescreen", "back key", "exitprompt", 1, {}},
        {"exitprompt", "yesButton", "exitprompt", 1, {}},
        {"exitprompt", "noButton", "titlescreen", 1, {}},
        {"exitprompt", "back key", "titlescreen", 1, {}},
        {"helpscreen", "nextButton", "helpscreen", 1, {}},
        {"helpscreen", "backButton", "titlescreen", 1, {}},
        {"helpscreen", "back key", "titlescreen", 1, {}},
        {"settingsscreen", "playsoundsButton", "settingsscreen", 0, sound},
        {"settingsscreen", "playmusicButton", "settingsscreen", 1, music},
        {"settingsscreen", "resetgameButton", "resetprompt", 1, {}},
        {"settingsscreen", "rategameButton", "settingsscreen", 0, {}},
        {"settingsscreen", "creditsButton", "creditsscreen", 1, {}},
        {"settingsscreen", "backButton", "titlescreen", 1, {}},
        {"settingsscreen", "back key", "titlescreen", 1, {}},
        {"creditsscreen", "backButton", "settingsscreen", 1, {}},
        {"creditsscreen", "back key", "settingsscreen", 1, {}},
        {"resetprompt", "yesButton", "settingsscreen", 1, resetFiles()},
        {"resetprompt", "noButton", "settingsscreen", 1, {}},
        {"resetprompt", "back key", "settingsscreen", 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.from + " / " + r.event);
        // A new launch for each row, so flags and files changed by one row cannot reach the next.
        Launch launch;
        Session& s = launch.usable();
        for (const auto& step : kPathTo.at(r.from)) apply(s, step);
        expectScreen(s, r.from);

        WriteLog log;
        // Attached after the walk to the starting screen, so the log holds the writes of this
        // event alone.
        log.attach(s.storage());
        s.audio().drain();  // the last look
        apply(s, r.event);
        s.wait(100);

        EXPECT_EQ(clicksSinceLastLook(s), r.clicks);
        EXPECT_EQ(log.names(), r.files);
        // expectScreen requires the mainmenu scene, so the one row that leaves it is checked by
        // scene name.
        if (r.to == "levelselectscene") {
            EXPECT_EQ(s.sceneName(), "levelselectscene");
        } else {
            expectScreen(s, r.to);
        }
        // The request is just recorded here: the session runs on and the exit prompt stays up, as
        // the row for it expects.
        EXPECT_EQ(s.system().exitRequested(), r.event == "yesButton" && r.from == "exitprompt");
    }
}

TEST(MainMenu, BackKeyWaitsFourSecondsOnTheFirstShowAndHalfASecondLater) {
    Launch launch;
    Session& s = launch.s();
    // The last try comes shortly before the four seconds end. An early press must leave no trace:
    // no state change, no click and no console line.
    for (double at : {100.0, 2000.0, 3900.0}) {
        launch.until(at);
        s.audio().drain();  // the last look
        s.key("back");
        EXPECT_EQ(stateOf(s, "mainmenuval"), 1) << at;
        EXPECT_EQ(clicksSinceLastLook(s), 0) << at;
    }
    EXPECT_TRUE(s.consoleLines().empty());
    launch.until(MainMenu::kFirstBackKeyMs + 20);
    s.key("back");
    expectScreen(s, "exitprompt");
    // Exactly one line, so the three early presses are not reported late either.
    EXPECT_EQ(s.consoleLines(), std::vector<std::string>{"Back pressed"});
    s.key("back");
    expectScreen(s, "titlescreen");

    // A later show: back from the level select.
    launch.usable();
    tapObject(s, "playButton");
    runUntilShown(s, "levelselectscene");
    tapObject(s, "backButton");
    double later = runUntilShown(s, "mainmenu");
    // 400 ms is still inside the half second of a later show; the second press comes 20 ms after
    // its end.
    s.wait(400);
    s.key("back");
    EXPECT_EQ(stateOf(s, "mainmenuval"), 1);
    s.wait(later + MainMenu::kLaterBackKeyMs + 20 - s.now());
    s.key("back");
    expectScreen(s, "exitprompt");

    // The press alone does nothing.
    s.key("back");
    // The key call before this closed the prompt, so a handler that acted on Down would open it
    // again.
    s.keyPhase("back", engine::KeyPhase::Down);
    s.wait(50);
    expectScreen(s, "titlescreen");
}

TEST(MainMenu, PlayWithinHalfASecondOfALaterShowLeavesNoKeyHandlerBehind) {
    Launch launch;
    Session& s = launch.usable();
    tapObject(s, "playButton");
    runUntilShown(s, "levelselectscene");
    tapObject(s, "backButton");
    runUntilShown(s, "mainmenu");
    // Leaves the menu before its half second is over, while the back key handler is still to come.
    s.wait(100);
    tapObject(s, "playButton");
    runUntilShown(s, "levelselectscene");
    // Long enough for a delayed handler to have been added if leaving the menu had not cancelled
    // it.
    s.wait(1000);
    EXPECT_EQ(s.rt().keys.size(), 2u);  // the start scene's and the level select's
}

TEST(MainMenu, FirstShowTimeline) {
    Launch launch;
    Session& s = launch.s();
    // The blocks start off to the left and right, and introval stays 0 until the title appears.
    EXPECT_EQ(s.object("rect")->x, -50);
    EXPECT_EQ(s.object("rect2")->x, 350);
    EXPECT_FALSE(shown(s, "title"));
    EXPECT_EQ(s.game().shared().introval, 0);
    EXPECT_EQ(s.audio().masterVolume(), 1);
    EXPECT_FALSE(s.audio().musicPlaying());

    // The blocks meet shortly before their slides end and explode.
    launch.until(300);
    // From -50 to 55 is 105 units in 300 ms, or 0.35 a millisecond. At that pace the block reaches
    // 155, where the explosion is expected, after about 586 ms, so by 620 ms both blocks must be
    // gone.
    EXPECT_NEAR(s.object("rect")->x, 55, 10);
    EXPECT_TRUE(shown(s, "rect"));
    launch.until(620);
    EXPECT_FALSE(shown(s, "rect"));
    EXPECT_FALSE(shown(s, "rect2"));
    EXPECT_TRUE(shown(s, "explosion"));
    EXPECT_NEAR(s.object("explosion")->x, 155, 6);
    EXPECT_EQ(playsOf(s, "expsound.wav"), 1);

    launch.until(990);
    EXPECT_FALSE(s.audio().musicPlaying());
    launch.until(1020);
    ASSERT_TRUE(s.audio().musicPlaying());
    // The lambda is called on the spot so that `music` can be bound as a reference to the first
    // music play. The last return is there for the case that none is found, and the checks on the
    // file and fade then fail.
    const engine::AudioRecord& music = [&]() -> const engine::AudioRecord& {
        for (const auto& r : s.audio().records())
            if (r.action == "play" && r.voice == engine::Voice::Music) return r;
        return s.audio().records().front();
    }();
    EXPECT_EQ(music.file, "Carefree.mp3");
    EXPECT_EQ(music.fadeMs, 1000);
    EXPECT_NEAR(music.t, launch.shownAt + 1000, 17);

    launch.until(1400);
    EXPECT_FALSE(shown(s, "explosion"));  // hidden 790 ms after it began
    EXPECT_FALSE(shown(s, "title"));
    launch.until(1520);
    EXPECT_TRUE(shown(s, "title"));
    EXPECT_EQ(s.game().shared().introval, 1);
    // The same step that sets introval also leaves a file in the temporary folder.
    EXPECT_EQ(readFile(launch.temp / "myfile.txt"), "1");
    EXPECT_FALSE(shown(s, "playButton"));

    // The buttons appear one after another but wait until 4200 ms.
    const std::pair<const char*, double> buttons[] = {
        {"playButton", 2100}, {"settingsButton", 2700}, {"helpButton", 3300}, {"exitButton", 3900}};
    // Looks 20 ms before and after each time, which pins the moment a button appears. It is
    // visible at that point but still disabled.
    for (const auto& [name, at] : buttons) {
        launch.until(at - 20);
        EXPECT_FALSE(shown(s, name)) << name;
        launch.until(at + 20);
        EXPECT_TRUE(shown(s, name)) << name;
        EXPECT_FALSE(enabled(s, name)) << name;
    }
    launch.until(4100);
    // Fully opaque and still without effect: a button's look does not tell whether it takes taps.
    EXPECT_EQ(s.object("playButton")->alpha, 1);
    tapObject(s, "playButton");
    EXPECT_EQ(s.sceneName(), "mainmenu");
    launch.until(4220);
    for (const auto& [name, at] : buttons) EXPECT_TRUE(enabled(s, name)) << name;

    // The title pulse began at 4000 ms: smallest a second later.
    launch.until(5000);
    // One beat takes two seconds: scale 1.0 at 4000 ms, 0.8 at 5000 and 1.0 again at 6000.
    EXPECT_NEAR(s.object("title")->xScale, 0.8, 0.02);
    launch.until(6000);
    EXPECT_NEAR(s.object("title")->xScale, 1.0, 0.02);
    // This includes the tap at 4100 ms, so a disabled button makes no click.
    EXPECT_EQ(playsOf(s, kClick), 0);
}

TEST(MainMenu, FirstShowSoundsFollowTheMusicFlag) {
    // The four flags are the texts of the files, and in each pair one is the opposite of the
    // other: soundon "0" with soundoff "1" means effects on.
    struct Case {
        const char* soundon;
        const char* soundoff;
        const char* musicon;
        const char* musicoff;
        int expsounds;
        double master;
        double musicStartMs;  // after the show
        double fadeMs;
    };
    // The second row differs from the first in the effects flags alone and expects the same
    // result. With the music off there is no explosion sound, and the track starts at the show
    // itself, without a fade and at volume 0.
    const Case cases[] = {
        {"0", "1", "0", "1", 1, 1, 1000, 1000},  // both on
        {"1", "0", "0", "1", 1, 1, 1000, 1000},  // effects off: the explosion still sounds
        {"0", "1", "1", "0", 0, 0, 0, 0},        // music muted: silent track at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("effects ") + c.soundoff + " music " + c.musicoff);
        Launch launch([&](const TempDir& docs) {
            writeFile(docs / kSoundOnFile, c.soundon);
            writeFile(docs / kSoundOffFile, c.soundoff);
            writeFile(docs / kMusicOnFile, c.musicon);
            writeFile(docs / kMusicOffFile, c.musicoff);
        });
        Session& s = launch.s();
        // Late enough for both the explosion near 600 ms and the music start at 1000 ms.
        launch.until(2000);
        EXPECT_EQ(playsOf(s, "expsound.wav"), c.expsounds);
        EXPECT_EQ(s.audio().masterVolume(), c.master);
        bool found = false;
        for (const auto& r : s.audio().records()) {
            if (r.action != "play" || r.voice != engine::Voice::Music) continue;
            // Without this flag the test would pass when no music play was recorded, as the loop
            // would then check nothing.
            found = true;
            EXPECT_NEAR(r.t, launch.shownAt + c.musicStartMs, 17);
            EXPECT_EQ(r.fadeMs, c.fadeMs);
        }
        EXPECT_TRUE(found);
    }
}

TEST(MainMenu, LaterShowIsUsableAtOnce) {
    Launch launch;
    Session& s = launch.usable();
    tapObject(s, "playButton");
    runUntilShown(s, "levelselectscene");
    tapObject(s, "backButton");
    double later = runUntilShown(s, "mainmenu");
    // A few frames are enough here, where the first show needs 4200 ms.
    s.wait(40);
    for (const char* name : {"title", "playButton", "settingsButton", "helpButton", "exitButton"}) {
        EXPECT_TRUE(shown(s, name)) << name;
        EXPECT_EQ(s.object(name)->alpha, 1) << name;
    }
    // The blocks are back at their starting places and stay there: the opening is not played
    // again.
    EXPECT_EQ(s.object("rect")->x, -50);
    EXPECT_EQ(s.object("rect2")->x, 350);
    EXPECT_FALSE(shown(s, "explosion"));
    // The music starts at once with a short fade-in.
    bool found = false;
    // The records also hold the music start of the first show, so the time picks out the new one.
    // The margin of 1 ms keeps a start at the moment of the show from being missed.
    for (const auto& r : s.audio().records())
        if (r.action == "play" && r.voice == engine::Voice::Music && r.t >= later - 1) {
            found = true;
            EXPECT_EQ(r.fadeMs, 100);
        }
    EXPECT_TRUE(found);
    // The pulse begins straight away; the buttons work at once.
    s.wait(1000);
    EXPECT_NEAR(s.object("title")->xScale, 0.8, 0.03);
    tapObject(s, "settingsButton");
    expectScreen(s, "settingsscreen");
}

TEST(MainMenu, SoundAndMusicToggles) {
    // `toggle` is the button visible before the tap and `shownAfter` the one that takes its place.
    // `writes` holds file names and texts in the order they are written, the off file first.
    struct Case {
        bool effectsOn, musicOn;
        const char* toggle;
        int clicks;
        double master;
        std::vector<std::pair<std::string, std::string>> writes;
        const char* shownAfter;
    };
    // Turning the effects off is silent and turning them on clicks, so the new flag decides. Music
    // toggles click if the effects are on; the third row expects a click even though the master
    // volume is then 0. Effects toggles leave the volume at 1.
    const Case cases[] = {
        {true, true, "playsoundsButton", 0, 1, {{kSoundOffFile, "0"}, {kSoundOnFile, "1"}}, "soundsoffButton"},
        {false, true, "soundsoffButton", 1, 1, {{kSoundOffFile, "1"}, {kSoundOnFile, "0"}}, "playsoundsButton"},
        {true, true, "playmusicButton", 1, 0, {{kMusicOffFile, "0"}, {kMusicOnFile, "1"}}, "musicoffButton"},
        {false, true, "playmusicButton", 0, 0, {{kMusicOffFile, "0"}, {kMusicOnFile, "1"}}, "musicoffButton"},
        {true, false, "musicoffButton", 1, 1, {{kMusicOffFile, "1"}, {kMusicOnFile, "0"}}, "playmusicButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle + std::string(c.effectsOn ? " effects on" : " effects off"));
        Launch launch([&](const TempDir& docs) {
            writeFile(docs / kSoundOnFile, c.effectsOn ? "0" : "1");
            writeFile(docs / kSoundOffFile, c.effectsOn ? "1" : "0");
            writeFile(docs / kMusicOnFile, c.musicOn ? "0" : "1");
            writeFile(docs / kMusicOffFile, c.musicOn ? "1" : "0");
        });
        Session& s = launch.usable();
        tapObject(s, "settingsButton");
        expectScreen(s, "settingsscreen");
        std::size_t musicPlays = 0;
        // The comparison counts as 1 or 0, so this adds up the music plays so far, to be compared
        // with the count after the toggle.
        for (const auto& r : s.audio().records()) musicPlays += r.action == "play" && r.voice == engine::Voice::Music;

        WriteLog log;
        log.attach(s.storage());
        s.audio().drain();  // the last look
        tapObject(s, c.toggle);
        s.wait(50);
        EXPECT_EQ(clicksSinceLastLook(s), c.clicks);
        EXPECT_EQ(s.audio().masterVolume(), c.master);
        EXPECT_EQ(log.writes, c.writes);
        EXPECT_TRUE(shown(s, c.shownAfter));
        EXPECT_FALSE(shown(s, c.toggle));
        expectScreen(s, "settingsscreen");
        // The track runs on through a music toggle: no restart, no stop.
        std::size_t after = 0;
        for (const auto& r : s.audio().records()) after += r.action == "play" && r.voice == engine::Voice::Music;
        EXPECT_EQ(after, musicPlays);
        EXPECT_TRUE(s.audio().musicPlaying());
        const SoundSettings& f = s.game().shared().sound;
        // The two flags of a pair must stay opposite in memory too, not just in the files.
        EXPECT_EQ(f.soundon, 1 - f.soundoff);
        EXPECT_EQ(f.musicon, 1 - f.musicoff);
    }
}

TEST(MainMenu, RateGameOpensTheStorePageOnlyWhenTheBuildGivesOne) {
    for (const std::string url : {"", "https://quadrivo.invalid/store"}) {
        SCOPED_TRACE(url);
        BuildSettings build;
        build.storeUrl = url;
        Launch launch({}, build);
        Session& s = launch.usable();
        tapObject(s, "settingsButton");
        s.audio().drain();  // the last look
        tapObject(s, "rategameButton");
        EXPECT_EQ(clicksSinceLastLook(s), 0);
        if (url.empty()) {
            EXPECT_TRUE(s.launched().empty());
        } else {
            // One inner list is one started command with its arguments, so this also checks that a
            // single tap starts a single command.
            EXPECT_EQ(s.launched(), (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
        }
        expectScreen(s, "settingsscreen");
    }
}

TEST(MainMenu, ResetGameRewritesProgressOnlyAndChangesNothingInMemory) {
    // Level 1 has scores that open level 2, and the effects are off, so that both a lost setting
    // and a kept score would show.
    Launch launch([](const TempDir& docs) {
        writeFile(docs / "lev1starscore.txt", "3000");
        writeFile(docs / "lev1highscore.txt", "4321");
        writeFile(docs / kFinalLevelFile, "2");
        writeFile(docs / kSwipeFile, "1");
        writeFile(docs / kSoundOnFile, "1");
        writeFile(docs / kSoundOffFile, "0");
    });
    Session& s = launch.usable();
    tapObject(s, "playButton");
    runUntilShown(s, "levelselectscene");
    // Shows that level 2 is open before the reset; without this, finding it closed at the end
    // would prove nothing.
    EXPECT_TRUE(enabled(s, "lev2screen"));
    tapObject(s, "backButton");
    runUntilShown(s, "mainmenu");
    s.wait(600);

    // A copy, while `after` below is a reference to the live values. Taken as a reference,
    // `before` would change along with them and the comparisons could not fail.
    SharedValues before = s.game().shared();
    tapObject(s, "settingsButton");
    tapObject(s, "resetgameButton");
    WriteLog log;
    log.attach(s.storage());
    tapObject(s, "yesButton");

    EXPECT_EQ(log.names(), resetFiles());
    for (const auto& [name, text] : log.writes) {
        // Star scores go to -1 and the rest to 0. A star score of 0 would not do, since it still
        // opens the next level.
        bool star = name.find("starscore") != std::string::npos;
        EXPECT_EQ(text, star ? "-1" : "0") << name;
    }
    EXPECT_EQ(readFile(launch.docs / "lev1starscore.txt"), "-1");
    EXPECT_EQ(readFile(launch.docs / "lev1highscore.txt"), "0");
    EXPECT_EQ(readFile(launch.docs / kFinalLevelFile), "0");
    EXPECT_EQ(readFile(launch.docs / kSwipeFile), "0");
    EXPECT_EQ(readFile(launch.docs / kSoundOnFile), "1");
    EXPECT_EQ(readFile(launch.docs / kSoundOffFile), "0");

    const SharedValues& after = s.game().shared();
    EXPECT_EQ(after.sound.soundoff, before.sound.soundoff);
    EXPECT_EQ(after.sound.musicoff, before.sound.musicoff);
    EXPECT_EQ(after.introval, before.introval);
    EXPECT_EQ(after.levStarScore, before.levStarScore);
    // Memory keeps 3000 while the file already says -1. The two agree again once the level select
    // reads the files.
    EXPECT_EQ(after.levStarScore[0], "3000");
    expectScreen(s, "settingsscreen");
    EXPECT_TRUE(shown(s, "soundsoffButton"));

    // The next level select reads the reset files.
    tapObject(s, "backButton");
    tapObject(s, "playButton");
    runUntilShown(s, "levelselectscene");
    EXPECT_FALSE(enabled(s, "lev2screen"));
    EXPECT_FALSE(shown(s, "lev1star3"));
}

TEST(MainMenu, HelpPagesCycleAndStartAgainFromTheFirst) {
    Launch launch;
    Session& s = launch.usable();
    tapObject(s, "helpButton");
    // Looks the text up again at each call, so it gives the page shown at that moment.
    auto page = [&] { return dynamic_cast<engine::Text*>(s.object("helptext"))->text; };
    EXPECT_EQ(page(), kHelpPages[0]);
    EXPECT_EQ(stateOf(s, "nextval"), 0);
    // The remainder gives the wrap: presses 1 to 4 lead to pages 1 to 4, and press 5 leads back to
    // page 0.
    for (int press = 1; press <= 5; ++press) {
        s.audio().drain();  // the last look
        tapObject(s, "nextButton");
        s.step();
        EXPECT_EQ(page(), kHelpPages[press % 5]) << press;
        EXPECT_EQ(stateOf(s, "nextval"), press % 5) << press;
        EXPECT_EQ(clicksSinceLastLook(s), 1);
    }
    // Three taps with no step between them must all count: from page 0 they lead to page 3.
    for (int press = 0; press < 3; ++press) tapObject(s, "nextButton");
    s.step();
    EXPECT_EQ(page(), kHelpPages[3]);
    tapObject(s, "backButton");
    expectScreen(s, "titlescreen");
    tapObject(s, "helpButton");
    // The page was 3 when help was left, so opening it again has to reset nextval as well as the
    // text.
    EXPECT_EQ(page(), kHelpPages[0]);
    EXPECT_EQ(stateOf(s, "nextval"), 0);
}

TEST(MainMenu, HelpDemonstrationLoopsItsThreeMoves) {
    Launch launch;
    Session& s = launch.usable();
    tapObject(s, "helpButton");
    double opened = s.now();
    // Waits to a time counted from the opening rather than from the last check, so that small
    // overruns do not add up.
    auto at = [&](double ms) { s.wait(opened + ms - s.now()); };
    auto pos = [&](const char* name) { return P{s.object(name)->x, s.object(name)->y}; };

    // The second round expects the same places at the same points of the cycle, which shows that
    // the blocks are put back before the demonstration repeats.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        double base = cycle * 3100;  // a cycle of 3050 ms, plus a frame a step
        at(base + 250);
        // Positions are compared exactly, which works because these times fall where the blocks
        // rest between moves. First they move sideways, rect from x 26 to 101 and rect2 from 295
        // to 218.5. Then they move up and down, rect from y 312.5 to 262.5 and rect2 from 190 to
        // 264, and at last they give way to the explosion.
        EXPECT_EQ(pos("rect"), (P{26, 312.5}));
        EXPECT_EQ(pos("rect2"), (P{295, 190}));
        EXPECT_TRUE(shown(s, "rect"));
        EXPECT_TRUE(shown(s, "rect2"));
        at(base + 1000);
        EXPECT_EQ(pos("rect"), (P{101, 312.5}));
        EXPECT_EQ(pos("rect2"), (P{218.5, 190}));
        at(base + 1650);
        EXPECT_EQ(pos("rect"), (P{101, 262.5}));
        EXPECT_EQ(pos("rect2"), (P{218.5, 264}));
        EXPECT_FALSE(shown(s, "explosion"));
        at(base + 2250);
        EXPECT_FALSE(shown(s, "rect"));
        EXPECT_FALSE(shown(s, "rect2"));
        EXPECT_TRUE(shown(s, "explosion"));
        EXPECT_NEAR(s.object("explosion")->y, 262.5, 1);
    }
}

TEST(MainMenu, LeavingHelpStopsTheDemonstrationAndRestartsThePulse) {
    // One time for each stage: during the sideways move, during the vertical one, and with the
    // explosion on screen.
    for (double leaveAt : {600.0, 1100.0, 2300.0}) {
        SCOPED_TRACE(leaveAt);
        Launch launch;
        Session& s = launch.usable();
        tapObject(s, "helpButton");
        s.wait(leaveAt);
        tapObject(s, "backButton");
        expectScreen(s, "titlescreen");
        double scale = s.object("title")->xScale;
        s.wait(100);
        EXPECT_LT(s.object("title")->xScale, scale);  // a new shrink from where it stood
        P blue{s.object("rect")->x, s.object("rect")->y};
        // Longer than a whole cycle of 3050 ms, so a step still waiting would have moved or shown
        // the blocks by then.
        s.wait(4000);
        EXPECT_FALSE(shown(s, "rect"));
        EXPECT_FALSE(shown(s, "rect2"));
        EXPECT_FALSE(shown(s, "explosion"));
        EXPECT_EQ((P{s.object("rect")->x, s.object("rect")->y}), blue);
        EXPECT_EQ(s.rt().tweens().pending(), 1u);  // the title pulse alone
    }
}

TEST(MainMenu, TitleKeepsPulsingUnderOtherScreens) {
    Launch launch;
    Session& s = launch.usable();
    tapObject(s, "settingsButton");
    // The pulse began at 4000 ms and usable returns at about 4250, so the two readings fall near
    // 250 and 550 ms into it, both within the first shrink.
    double a = s.object("title")->xScale;
    s.wait(300);
    double b = s.object("title")->xScale;
    EXPECT_NE(a, b);
    tapObject(s, "backButton");
    // Coming back must not set the scale to 1 again; the pulse carries on from where it is.
    EXPECT_NE(s.object("title")->xScale, 1.0);
}

TEST(MainMenu, CreditsNameOurOwnMusic) {
    EXPECT_EQ(std::string(kCreditsText),
              "Music: \n\n"
              "\u201CCarefree\u201D the Quadrivo team (Quadrivo)\nLicensed with the game \nComposed for Quadrivo\n\n"
              " \u201CWinner Winner\u201D the Quadrivo team (Quadrivo)\nLicensed with the game \nComposed for Quadrivo");
}

TEST(MainMenu, DumpNamesEveryObjectAndState) {
    Launch launch;
    std::string dump = launch.usable().dump();
    // A copy of the shared list, extended by the objects that expectScreen leaves out.
    std::vector<std::string> names = kScreenObjects;
    for (const char* n : {"background", "rect", "rect2", "square4bottom", "square5top", "square5bottom", "right",
                          "top", "bottom", "explosion"})
        names.push_back(n);
    // The quotes and the brace are part of the search, so "top" is not found inside "square5top",
    // nor "rect" in "rect2". States are searched without the brace, as their values are plain
    // numbers.
    for (const auto& n : names) EXPECT_NE(dump.find("\"" + n + "\":{"), std::string::npos) << n;
    for (const char* k : {"mainmenuval", "settingsval", "exitval", "resetval", "helpval", "creditsval", "nextval"})
        EXPECT_NE(dump.find(std::string("\"") + k + "\":"), std::string::npos) << k;
}

TEST(MainMenu, HidingCancelsEverythingItStarted) {
    Launch launch;
    Session& s = launch.s();
    // Leave in the middle of the first show.
    launch.until(700);
    s.goTo("levelselectscene");
    EXPECT_EQ(s.rt().tweens().pending(), 0u);
    EXPECT_EQ(s.rt().keys.size(), 2u);
    std::size_t records = s.audio().records().size();
    // Runs past the last step of the first show, so a timer left behind would have fired.
    s.wait(5000);
    EXPECT_EQ(s.audio().records().size(), records);  // no late music start
    // Still 0, because the step that sets it at the title's appearance was cancelled too.
    EXPECT_EQ(s.game().shared().introval, 0);
}

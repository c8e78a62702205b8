// The closing screen on a bare view: timers and tweens advanced frame by frame
// on a virtual time, as the runtime does (timers first, then tweens), with
// stand-ins for the results objects and halves of the level.
#include "levels/closing_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "support.h"

namespace quadrivo {
namespace {

constexpr double kFrameMs = engine::Runtime::kFrameMs;
constexpr double kResultsStartMs = 2000;  // the results start this long after the touch

using Phase = ClosingScreen::Phase;

// Where a value stands on its way from a start to an end.
using testing_support::Where;
using testing_support::where;

// What every object of the view looks like, to tell whether anything moved.
std::string snapshot(const engine::Group& view) {
    std::ostringstream out;
    out.precision(17);
    view.forEach([&](engine::DisplayObject& o) {
        out << o.name << ' ' << o.x << ' ' << o.y << ' ' << o.xScale << ' ' << o.yScale << ' ' << o.alpha << ' '
            << o.visible << '\n';
    });
    return out.str();
}

struct Place {
    double x, y;
};

// A view as the level builds it around the closing objects, and its clock.
struct Stage {
    Stage() {
        closing = std::make_unique<ClosingScreen>(timers, tweens);
        closing->createBackground(view, 160, 160);  // where the level's background stands
        firstHalf = engine::newImage(&view, "scorebgfirsthalf.png", 442, 700);
        firstHalf->x = 176;
        firstHalf->y = 240;
        secondHalf = engine::newImage(&view, "scorebgsecondhalf.png", 342, 600);
        secondHalf->x = 160;
        secondHalf->y = 240;
        // The fourteen results objects as the results leave them, one big star
        // never shown among them.
        const char* names[] = {"levelcompletedtext", "underline",       "underline2",      "displaystar1",
                               "displaystar2",       "displaystar3",    "starscoretext1",  "starscoretext2",
                               "timescoretext1",     "timescoretext2",  "finalscoretext1", "finalscoretext2",
                               "highscoretext1",     "highscoretext2"};
        for (int i = 0; i < 14; ++i) {
            auto o = engine::newRect(&view, 60 + 13 * i, 60 + 17 * i, 10, 10);
            o->name = names[i];
            results.push_back(o);
            starts.push_back({o->x, o->y});
        }
        results[5]->visible = false;
        results[5]->alpha = 0;
        closing->createTextsAndButtons(view, {[this] { ++home; }, [this] { ++levels; }});
    }

    void frame() {
        ++frames;
        now = frames * kFrameMs;
        timers.update(now);
        tweens.update(now);
    }
    // Runs every frame up to and including the last one at or before `ms`
    // after the results started.
    void runTo(double ms) {
        while ((frames + 1) * kFrameMs <= kResultsStartMs + ms + 1e-6) frame();
    }
    // The results start from a timer, as they do after the touch, and the
    // closing sequence is scheduled there.
    void startResults() {
        resultsTimer = timers.start(kResultsStartMs, [this] {
            closing->schedule(results, firstHalf, secondHalf, [this] { ++begun; });
        });
        runTo(0);
    }
    void startResultsAndRunTo(double ms) {
        startResults();
        runTo(ms);
    }

    template <class T>
    T& get(const char* n) {
        auto* o = view.findAs<T>(n);
        if (o == nullptr) throw std::runtime_error(std::string("no object ") + n);
        return *o;
    }
    Where resultsWhere() {
        Where first = Where::Outside;
        for (std::size_t i = 0; i < results.size(); ++i) {
            Where wx = where(results[i]->x, starts[i].x, 160);
            Where wy = where(results[i]->y, starts[i].y, 1000);
            if (wx != wy) return Where::Outside;
            if (i == 0) first = wy;
            if (wy != first) return Where::Outside;
        }
        return first;
    }
    Where halvesWhere() {
        Where a = where(firstHalf->x, 176, -176), b = where(secondHalf->x, 160, 476);
        if (a != b || firstHalf->y != 240 || secondHalf->y != 240) return Where::Outside;
        return a;
    }
    Where textsWhere() {
        Where a = where(get<engine::Text>("congratstext").alpha, 0, 1);
        Where b = where(get<engine::Text>("congratstext2").alpha, 0, 1);
        return a == b ? a : Where::Outside;
    }
    // Where the buttons' growth stands; Outside when hidden or not alike.
    Where buttonsWhere() {
        auto& h = get<engine::Button>("homeButton");
        auto& l = get<engine::Button>("levelsButton");
        if (!h.visible || !l.visible) return Where::Outside;
        Where w = where(h.xScale, 0.001, 1);
        for (double s : {h.yScale, l.xScale, l.yScale})
            if (where(s, 0.001, 1) != w) return Where::Outside;
        return w;
    }
    bool buttonsHidden() {
        return !get<engine::Button>("homeButton").visible && !get<engine::Button>("levelsButton").visible;
    }

    engine::Timers timers;
    engine::Tweens tweens;
    engine::Group view;
    std::unique_ptr<ClosingScreen> closing;
    std::shared_ptr<engine::Image> firstHalf, secondHalf;
    std::vector<engine::ObjectPtr> results;
    std::vector<Place> starts;
    engine::Handle resultsTimer;
    long frames = 0;
    double now = 0;
    int begun = 0, home = 0, levels = 0;
};

TEST(ClosingScreen, CreatesItsObjectsHiddenOrTransparent) {
    Stage s;
    auto& bg = s.get<engine::Image>("secondbg");
    EXPECT_EQ(bg.file, "bg.png");
    EXPECT_EQ(bg.width, 0);  // its own size
    EXPECT_EQ(bg.x, 160);
    EXPECT_EQ(bg.y, 160);
    EXPECT_FALSE(bg.visible);
    EXPECT_EQ(s.view.children().front().get(), &bg);  // where the level asked for it

    // Above everything the level had created when it asked for them, in order.
    const auto& kids = s.view.children();
    ASSERT_GE(kids.size(), 4u);
    const char* top[] = {"congratstext", "congratstext2", "homeButton", "levelsButton"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kids[kids.size() - 4 + i]->name, top[i]);

    struct TextCase {
        const char* name;
        double x, y, size;
    };
    for (const TextCase& c : {TextCase{"congratstext", 160, 60, 25}, TextCase{"congratstext2", 170, 200, 18}}) {
        SCOPED_TRACE(c.name);
        auto& t = s.get<engine::Text>(c.name);
        EXPECT_EQ(t.font, "freshman");
        EXPECT_EQ(t.size, c.size);
        EXPECT_EQ(t.x, c.x);
        EXPECT_EQ(t.y, c.y);
        EXPECT_EQ(t.xScale, 1);
        EXPECT_EQ(t.yScale, 1.5);
        EXPECT_EQ(t.alpha, 0);
        EXPECT_TRUE(t.fill.r == 1 && t.fill.g == 1 && t.fill.b == 1);
    }
    EXPECT_EQ(s.get<engine::Text>("congratstext").text, "CONGRATULATIONS!");

    // Six lines: our own first line (capitals, one blank after it), then the given five.
    std::vector<std::string> lines;
    std::istringstream in(s.get<engine::Text>("congratstext2").text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u);
    ASSERT_GE(lines[0].size(), 2u);
    EXPECT_EQ(lines[0].back(), ' ');
    EXPECT_NE(lines[0][lines[0].size() - 2], ' ');
    for (char ch : lines[0]) EXPECT_FALSE(ch >= 'a' && ch <= 'z') << lines[0];
    EXPECT_EQ(lines[1], "IN QUADRIVO ");
    EXPECT_EQ(lines[2], "WELL DONE! ");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "IF YOU ENJOYED THE GAME, ");
    EXPECT_EQ(lines[5], "PLEASE RATE IT");

    struct ButtonCase {
        const char* name;
        const char* label;
        double x, y;
    };
    for (const ButtonCase& c : {ButtonCase{"homeButton", "Return Home", 134, 330},
                                ButtonCase{"levelsButton", "Return to Levels", 160, 400}}) {
        SCOPED_TRACE(c.name);
        auto& b = s.get<engine::Button>(c.name);
        EXPECT_FALSE(b.visible);
        EXPECT_EQ(b.x, c.x);
        EXPECT_EQ(b.y, c.y);
        EXPECT_EQ(b.def.label, c.label);
        EXPECT_EQ(b.def.fontSize, 39);
        EXPECT_EQ(b.def.font, engine::kSystemBoldFont);
        EXPECT_TRUE(b.def.labelColor.r == 0 && b.def.labelColor.g == 0 && b.def.labelColor.b == 0);
        EXPECT_TRUE(b.def.labelOverColor.r == 1 && b.def.labelOverColor.g == 1 && b.def.labelOverColor.b == 1);
        EXPECT_TRUE(b.def.emboss);
        EXPECT_EQ(b.def.defaultFile, "bg.png");
        EXPECT_EQ(b.def.overFile, "bg.png");
        EXPECT_EQ(b.def.imageWidth, 0);
        EXPECT_EQ(b.def.imageHeight, 0);
        // The touch area is the label's.
        engine::TextMetrics m = engine::measureText(b.def.font, 39, c.label);
        EXPECT_GT(m.width, 0);
        EXPECT_EQ(b.def.width, m.width);
        EXPECT_EQ(b.def.height, m.height);
    }
}

// (ms since the results started, what stands where). Tweens begin on the
// frame their timer fires, so a growth or move is at its end a frame before
// its due time; the timers' steps fall exactly on theirs.
struct Moment {
    double ms;
    int begun;
    Phase phase;
    Where results;
    bool secondbgShown;
    Where halves;
    Where texts;
    Where buttons;  // Outside: hidden
};

TEST(ClosingScreen, TimelineFromTheResultsStart) {
    using enum Where;
    const Moment table[] = {
        {0, 0, Phase::Pending, Start, false, Start, Start, Outside},
        {6990, 0, Phase::Pending, Start, false, Start, Start, Outside},
        {7000, 1, Phase::Running, Between, false, Start, Start, Start},
        {7980, 1, Phase::Running, Between, false, Start, Start, Start},
        {8000, 1, Phase::Running, End, false, Start, Start, Start},
        {8090, 1, Phase::Running, End, false, Start, Start, Start},
        {8100, 1, Phase::Running, End, true, Start, Start, Start},
        {8180, 1, Phase::Running, End, true, Start, Start, Start},
        {8200, 1, Phase::Running, End, true, Between, Start, Start},
        {8670, 1, Phase::Running, End, true, Between, Start, Start},
        {8700, 1, Phase::Running, End, true, End, Between, Start},
        {8980, 1, Phase::Running, End, true, End, Between, Start},
        {9000, 1, Phase::Running, End, true, End, Between, Between},
        {9180, 1, Phase::Running, End, true, End, Between, Between},
        {9200, 1, Phase::Running, End, true, End, End, Between},
        {9470, 1, Phase::Running, End, true, End, End, Between},
        {9490, 1, Phase::Running, End, true, End, End, End},
        {9500, 1, Phase::Complete, End, true, End, End, End},
        {20000, 1, Phase::Complete, End, true, End, End, End},
    };
    Stage s;
    s.startResults();
    for (const Moment& m : table) {
        s.runTo(m.ms);
        SCOPED_TRACE("at S " + std::to_string(m.ms));
        EXPECT_EQ(s.begun, m.begun);
        EXPECT_EQ(s.closing->phase(), m.phase);
        EXPECT_EQ(s.resultsWhere(), m.results);
        EXPECT_EQ(s.get<engine::Image>("secondbg").visible, m.secondbgShown);
        EXPECT_EQ(s.halvesWhere(), m.halves);
        EXPECT_EQ(s.textsWhere(), m.texts);
        if (m.buttons == Outside) {
            EXPECT_TRUE(s.buttonsHidden());
        } else {
            EXPECT_EQ(s.buttonsWhere(), m.buttons);
        }
    }
    // The star that was never shown went down too, unseen.
    for (std::size_t i = 0; i < s.results.size(); ++i)
        EXPECT_EQ(s.results[i]->visible, i != 5) << s.results[i]->name;
    EXPECT_EQ(s.timers.pending(), 0u);
    EXPECT_EQ(s.tweens.pending(), 0u);
}

TEST(ClosingScreen, CancelStopsWhatIsStillToCome) {
    struct Case {
        double ms;
        Phase after;
    };
    const Case cases[] = {
        {0, Phase::None},    {3000, Phase::None}, {6990, Phase::None}, {7000, Phase::None},
        {7500, Phase::None}, {8090, Phase::None}, {8450, Phase::None}, {9200, Phase::None},
        {9490, Phase::None}, {9500, Phase::Complete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cancelled at S " + std::to_string(c.ms));
        Stage s;
        s.startResultsAndRunTo(c.ms);
        const int begunBefore = s.begun;
        s.closing->cancel();
        const std::string frozen = snapshot(s.view);
        s.runTo(20000);
        EXPECT_EQ(snapshot(s.view), frozen);
        EXPECT_EQ(s.begun, begunBefore);
        EXPECT_EQ(s.begun, c.ms < 7000 ? 0 : 1);
        EXPECT_EQ(s.closing->phase(), c.after);
        EXPECT_EQ(s.timers.pending(), 0u);
        EXPECT_EQ(s.tweens.pending(), 0u);
    }
}

TEST(ClosingScreen, ScheduledAgainItBeginsOnceFromTheLastCall) {
    Stage s;
    s.startResults();
    s.runTo(3000);
    s.closing->schedule(s.results, s.firstHalf, s.secondHalf, [&s] { s.begun += 10; });
    s.runTo(9990);
    EXPECT_EQ(s.begun, 0);
    EXPECT_EQ(s.closing->phase(), Phase::Pending);
    s.runTo(10000);
    EXPECT_EQ(s.begun, 10);
    s.runTo(20000);
    EXPECT_EQ(s.begun, 10);
    EXPECT_EQ(s.closing->phase(), Phase::Complete);
}

// Leaving the level destroys the component with the scene, before or after
// the scene's objects, at any moment.
TEST(ClosingScreen, DestroyedMidSequenceNothingMovesFurther) {
    for (double ms : {5000.0, 7000.0, 8090.0, 9200.0}) {
        SCOPED_TRACE("destroyed at S " + std::to_string(ms));
        Stage s;
        s.startResultsAndRunTo(ms);
        s.closing.reset();
        EXPECT_EQ(s.timers.pending(), 0u);
        EXPECT_EQ(s.tweens.pending(), 0u);
        const std::string frozen = snapshot(s.view);
        s.runTo(20000);
        EXPECT_EQ(snapshot(s.view), frozen);
    }
}

TEST(ClosingScreen, ObjectsGoneMidSequenceAreLeftAlone) {
    for (double ms : {5000.0, 7500.0, 8090.0, 9200.0}) {
        SCOPED_TRACE("objects gone at S " + std::to_string(ms));
        Stage s;
        s.startResultsAndRunTo(ms);
        s.view.clear();
        s.results.clear();
        s.firstHalf.reset();
        s.secondHalf.reset();
        s.runTo(20000);  // the sanitizer build tells of any touch on a gone object
        EXPECT_EQ(s.begun, 1);
        EXPECT_EQ(s.closing->phase(), Phase::Complete);
    }
}

TEST(ClosingScreen, TimersAndTweensGoneBeforeTheComponent) {
    auto timers = std::make_unique<engine::Timers>();
    auto tweens = std::make_unique<engine::Tweens>();
    engine::Group view;
    ClosingScreen closing(*timers, *tweens);
    closing.createBackground(view, 160, 160);
    closing.createTextsAndButtons(view, {});
    closing.schedule({}, nullptr, nullptr, nullptr);
    for (int f = 1; f <= 480; ++f) {  // into the sequence
        timers->update(f * kFrameMs);
        tweens->update(f * kFrameMs);
    }
    EXPECT_EQ(closing.phase(), Phase::Running);
    timers.reset();
    tweens.reset();
    closing.cancel();  // and the destructor after it: both harmless
    EXPECT_EQ(closing.phase(), Phase::None);
}

TEST(ClosingScreen, ButtonsTakeTouchesOnTheirLabelsAndCallTheirActions) {
    Stage s;
    s.startResultsAndRunTo(9500);
    for (const char* n : {"homeButton", "levelsButton"}) {
        SCOPED_TRACE(n);
        auto& b = s.get<engine::Button>(n);
        ASSERT_TRUE(b.effectivelyVisible());
        const double halfW = b.def.width / 2 - 1, halfH = b.def.height / 2 - 1;
        EXPECT_TRUE(b.hits(b.x, b.y));
        EXPECT_TRUE(b.hits(b.x - halfW, b.y - halfH));
        EXPECT_TRUE(b.hits(b.x + halfW, b.y + halfH));
        EXPECT_FALSE(b.hits(b.x + halfW + 3, b.y));
    }
    s.get<engine::Button>("homeButton").def.onRelease();
    EXPECT_EQ(s.home, 1);
    EXPECT_EQ(s.levels, 0);
    s.get<engine::Button>("levelsButton").def.onRelease();
    EXPECT_EQ(s.home, 1);
    EXPECT_EQ(s.levels, 1);
}

}  // namespace
}  // namespace quadrivo

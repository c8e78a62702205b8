#include "levels/closing_screen.h"

#include <string>
#include <utility>

namespace quadrivo {

namespace {

// The closing text. Its first line plays on the title: every block of the
// game "quadri-vanquished". It is kept short: at size 18 it is narrower than
// the widest of the other lines (about 253 units against 281), well inside
// the screen.
constexpr const char* kClosingText =
    "ALL QUADRIVANQUISHED \n"
    "IN QUADRIVO \n"
    "WELL DONE! \n"
    "\n"
    "IF YOU ENJOYED THE GAME, \n"
    "PLEASE RATE IT";

// The closing texts are white, and white on the light background cannot be
// read; so the second background is the same image drawn darker, a calm
// navy on which both the white texts and the black button labels (white
// while pressed) stand out at better than 4 to 1.
constexpr engine::Color kSecondBackgroundTint{0.4f, 0.45f, 0.7f, 1};

// The closing sequence, in ms from its beginning.
constexpr double kResultsAwayMs = 1000;  // the results objects sink below the screen
constexpr double kBackgroundShownMs = 1100;
constexpr double kHalvesPartMs = 1200, kHalvesPartDurationMs = 500;
constexpr double kTextsFadeMs = 1700, kTextsFadeDurationMs = 500;
constexpr double kButtonsGrowMs = 2000, kButtonsGrowDurationMs = 500;
constexpr double kCompleteMs = 2500;
constexpr double kButtonsStartScale = 0.001;

std::shared_ptr<engine::Text> newClosingText(engine::Group& view, const char* name, const std::string& text,
                                             double x, double y, double size) {
    auto t = engine::newText(&view, text, x, y, "freshman", size);
    t->name = name;
    t->yScale = 1.5;
    t->fill = {1, 1, 1, 1};
    t->alpha = 0;
    return t;
}

// A push button that shows only its label: its images are drawn at 0 by 0,
// while the button takes the label's size so that a touch on the label hits.
std::shared_ptr<engine::Button> newLabelButton(engine::Group& view, const char* name, const std::string& label,
                                               double x, double y, std::function<void()> onRelease) {
    engine::ButtonDef def;
    def.defaultFile = "bg.png";
    def.overFile = "bg.png";
    def.imageWidth = 0;
    def.imageHeight = 0;
    def.label = label;
    def.fontSize = 39;
    def.labelColor = {0, 0, 0, 1};
    def.labelOverColor = {1, 1, 1, 1};
    def.emboss = true;
    def.onRelease = std::move(onRelease);
    engine::TextMetrics size = engine::measureText(def.font, def.fontSize, def.label);
    def.width = size.width;
    def.height = size.height;
    auto b = engine::newButton(&view, std::move(def), x, y);
    b->name = name;
    b->visible = false;
    return b;
}

}  // namespace

ClosingScreen::ClosingScreen(engine::Timers& timers, engine::Tweens& tweens) : timers_(timers), tweens_(tweens) {}

void ClosingScreen::createBackground(engine::Group& view, double x, double y) {
    auto bg = engine::newImage(&view, "bg.png", 0, 0);  // at its own size
    bg->name = "secondbg";
    bg->x = x;
    bg->y = y;
    bg->tint = kSecondBackgroundTint;
    bg->visible = false;
    secondbg_ = bg;
}

void ClosingScreen::createTextsAndButtons(engine::Group& view, Actions actions) {
    congratstext_ = newClosingText(view, "congratstext", "CONGRATULATIONS!", 160, 60, 25);
    congratstext2_ = newClosingText(view, "congratstext2", kClosingText, 170, 200, 18);
    homeButton_ = newLabelButton(view, "homeButton", "Return Home", 134, 330, std::move(actions.gohome));
    levelsButton_ = newLabelButton(view, "levelsButton", "Return to Levels", 160, 400,
                                   std::move(actions.gotolevelselect));
}

void ClosingScreen::schedule(std::vector<engine::ObjectPtr> resultsObjects, engine::ObjectPtr firstHalf,
                             engine::ObjectPtr secondHalf, std::function<void()> onBegin) {
    cancel();
    results_.assign(resultsObjects.begin(), resultsObjects.end());
    firstHalf_ = firstHalf;
    secondHalf_ = secondHalf;
    onBegin_ = std::move(onBegin);
    phase_ = Phase::Pending;
    keep(timers_.start(kClosingDelayMs, [this] { begin(); }));
}

void ClosingScreen::cancel() {
    pending_.clear();
    if (phase_ != Phase::Complete) phase_ = Phase::None;
}

void ClosingScreen::begin() {
    phase_ = Phase::Running;

    for (const auto& watched : results_)
        if (auto o = watched.lock()) keep(tweens_.to(o, {.x = 160, .y = 1000}, 0, kResultsAwayMs));
    results_.clear();

    for (const auto& watched : {homeButton_, levelsButton_}) {
        auto b = watched.lock();
        if (!b) continue;
        b->visible = true;
        b->xScale = b->yScale = kButtonsStartScale;
        keep(tweens_.to(b, {.xScale = 1, .yScale = 1}, kButtonsGrowMs, kButtonsGrowDurationMs));
    }

    keep(timers_.start(kBackgroundShownMs, [this] {
        if (auto bg = secondbg_.lock()) bg->visible = true;
    }));

    if (auto half = firstHalf_.lock())
        keep(tweens_.to(half, {.x = -176, .y = 240}, kHalvesPartMs, kHalvesPartDurationMs));
    if (auto half = secondHalf_.lock())
        keep(tweens_.to(half, {.x = 476, .y = 240}, kHalvesPartMs, kHalvesPartDurationMs));

    for (const auto& watched : {congratstext_, congratstext2_})
        if (auto t = watched.lock()) keep(tweens_.to(t, {.alpha = 1}, kTextsFadeMs, kTextsFadeDurationMs));

    keep(timers_.start(kCompleteMs, [this] { phase_ = Phase::Complete; }));

    // The level's own step comes last, once the sequence is under way.
    if (auto onBegin = std::exchange(onBegin_, nullptr)) onBegin();
}

}  // namespace quadrivo

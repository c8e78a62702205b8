/*
 * Draws a looping swipe demonstration over the level and hides it under a copy of the background
 * once it is no longer wanted. `build()` must run first, because the other steps use the objects
 * it creates; `start()` then sets the gesture and the two arrows going, and `cancel()` stops them.
 * The flag `swipeval2_` decides at build and at start whether the demonstration appears. Covering
 * leaves the cycles running beneath the cover, so ending them is left to `cancel()`.
 */
#include "level/tutorial.h"

#include "app/progress.h"
#include "engine/core/runtime.h"

namespace quadrivo {

namespace {
constexpr engine::Color kGestureBlue{0.2f, 0.2f, 0.7f, 1};
// The last step of a cycle, the finger's return, ends at about 2500 ms: hidden at 1000, line
// shrunk by 1750, finger back by 2500. A period shorter than that would start the next downstroke
// while the finger is still returning.
constexpr double kGestureCycleMs = 2750;
}  // namespace

Tutorial::Tutorial(engine::Runtime& rt, Progress& progress, long long swipeval2, double backgroundY)
    : rt_(rt), progress_(progress), swipeval2_(swipeval2), backgroundY_(backgroundY) {}

void Tutorial::build(engine::Group& into) {
    startscreen = engine::newRect(&into, 160, 260, 400, 600);
    startscreen->name = "startscreen";
    startscreen->fill = {0, 0, 0, 1};
    startscreen->alpha = 0.3;

    swipecirc = engine::newCircle(&into, 155, 205, 5);
    swipecirc->name = "swipecirc";
    swipecirc->fill = kGestureBlue;
    swipecirc2 = engine::newCircle(&into, 155, 205, 5);
    swipecirc2->name = "swipecirc2";
    swipecirc2->fill = kGestureBlue;

    swipeline = engine::newRect(&into, 155, 205, 10, 50);
    swipeline->name = "swipeline";
    swipeline->fill = kGestureBlue;
    swipeline->yScale = 0.0001;

    swipetext = engine::newText(&into, "Swipe to move \nthe blocks", 225, 235, engine::kSystemBoldFont, 10);
    swipetext->name = "swipetext";

    finger = engine::newImage(&into, "finger.png", 40, 40);
    finger->name = "finger";
    finger->x = 160;
    finger->y = 220;

    arrow1 = engine::newImage(&into, "arrow.png", 20, 15);
    arrow1->name = "arrow1";
    arrow1->x = 80;
    arrow1->y = 181;
    arrow1->rotation = 270;
    arrow2 = engine::newImage(&into, "arrow.png", 20, 15);
    arrow2->name = "arrow2";
    arrow2->x = 200;
    arrow2->y = 279;
    arrow2->rotation = 90;

    engine::ButtonDef def;
    def.defaultFile = "blanksqover4.png";
    def.overFile = "blanksqdefault4.png";
    def.width = 100;
    def.height = 20;
    def.label = "Don't show again";
    def.fontSize = 12;
    def.labelColor = {1, 1, 1, 1};
    def.labelOverColor = {0, 0, 0, 1};
    def.emboss = true;
    // The callback holds a bare `this`, so the tutorial must live for as long as the button can be
    // released.
    def.onRelease = [this] { dontshow(); };
    dontshowButton = engine::newButton(&into, def, 85, 310);
    dontshowButton->name = "dontshowButton";
    dontshowButton->tint = {0, 0, 0.5f, 1};

    // The cover: the background again, placed exactly as the level's own.
    bg2 = engine::newImage(&into, "bg.png", 0, 0);
    bg2->name = "bg2";
    bg2->x = 160;
    bg2->y = backgroundY_;

    for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
             startscreen.get(), swipecirc.get(), swipecirc2.get(), swipeline.get(), swipetext.get(), finger.get(),
             arrow1.get(), arrow2.get(), dontshowButton.get(), bg2.get()}) {
        o->visible = shown();
    }
    // Overrides what the loop just gave `bg2`, which is always the opposite of the rest: with flag
    // 0 the nine others show and the cover is hidden, with flag 1 only the cover shows.
    bg2->visible = !shown();
}

void Tutorial::start() {
    if (!shown()) return;
    gestureCycle();
    // The timer first fires after a full period, hence the direct call before it.
    swipesprite_ = rt_.timers().start(kGestureCycleMs, [this] { gestureCycle(); }, 0);
    arrowLeg(arrow1, 190, 181, up1_);
    arrowLeg(arrow2, 270, 279, up2_);
}

void Tutorial::cancel() {
    // Later steps are started from the callbacks of earlier ones, so every handle is reset,
    // whichever stage the cycle has reached.
    for (engine::Handle* h : {&swipesprite_, &showCirc2_, &hideGesture_, &lineGrow_, &circ2Down_, &fingerDown_,
                              &lineShrink_, &fingerUp_, &up1_, &up2_}) {
        h->reset();
    }
}

// One 2750 ms cycle of the gesture: the line grows down from the start
// point with the finger, the end point shows, all of it vanishes, the line
// shrinks back unseen and the finger returns.
void Tutorial::gestureCycle() {
    auto& tweens = rt_.tweens();
    swipecirc->visible = true;
    swipeline->visible = true;
    // Moving the centre while stretching keeps the top end fixed: at full scale the 50-unit line
    // centred on 230 spans 205 to 255, the resting places of the two circles.
    lineGrow_ = tweens.to(swipeline, {.y = 230.0, .yScale = 1.0}, 250, 500);
    circ2Down_ = tweens.to(swipecirc2, {.y = 255.0}, 250, 500);
    fingerDown_ = tweens.to(finger, {.y = 265.0}, 250, 500);
    showCirc2_ = rt_.timers().start(750, [this] { swipecirc2->visible = true; });
    hideGesture_ = rt_.timers().start(1000, [this] {
        swipecirc->visible = false;
        swipecirc2->visible = false;
        swipeline->visible = false;
        lineShrink_ = rt_.tweens().to(swipeline, {.y = 205.0, .yScale = 0.0001}, 250, 500, [this] {
            fingerUp_ = rt_.tweens().to(finger, {.y = 220.0}, 250, 500);
        });
    });
}

// Each leg waits 50 ms, then moves for 500 ms; the legs alternate for ever.
void Tutorial::arrowLeg(const std::shared_ptr<engine::Image>& arrow, double y, double nextY, engine::Handle& leg) {
    // Swapping `y` and `nextY` sends the arrow back, so `arrow1` goes 181, 190, 181. `leg` refers
    // to a member handle that always holds the current leg, so resetting it ends the chain.
    leg = rt_.tweens().to(arrow, {.y = y}, 50, 500, [this, arrow, y, nextY, &leg] { arrowLeg(arrow, nextY, y, leg); });
}

void Tutorial::cover() {
    // Hiding the gesture's shapes instead would not last, since each new cycle makes the circle
    // and line visible again.
    bg2->visible = true;
    // A covered button would take touches the player cannot see: it goes,
    // so that a touch there makes a move like anywhere else.
    dontshowButton->visible = false;
}

// Leaves the flag alone, so `shown()` stays true and nothing is saved.
void Tutorial::coverForVisit() {
    cover();
    swipetext->visible = false;
}

void Tutorial::dontshow() {
    // From here `shown()` is false, so a later `start()` does nothing; the write below keeps the
    // choice beyond this object.
    swipeval2_ = 1;
    cover();
    progress_.writeNumber(kSwipeFile, 1);
}

}  // namespace quadrivo

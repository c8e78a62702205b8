// The swipe tutorial of the first level: a dimmed field, a finger drawing a
// downward swipe, two bobbing arrows at the blocks, a short text and a
// "Don't show again" button. Its cover is a second copy of the background
// drawn over it, so a covered tutorial looks like none at all. The overlay
// takes no part in play: swipes work through it.
#pragma once

#include <memory>

#include "engine/core/display.h"
#include "engine/core/handle.h"
#include "engine/core/ui.h"

namespace engine {
class Runtime;
}

namespace quadrivo {

class Progress;

class Tutorial {
public:
    // swipeval2 is the tutorial flag as the level read it: 0 shows the
    // tutorial, anything else shows the cover alone.
    Tutorial(engine::Runtime& rt, Progress& progress, long long swipeval2, double backgroundY);

    // Builds every object into the group, hidden, then shows them or the
    // cover by the flag.
    void build(engine::Group& into);
    bool shown() const { return swipeval2_ == 0; }
    long long flag() const { return swipeval2_; }

    // The gesture and arrow cycles, from show until hide.
    void start();
    void cancel();

    // The first move of a visit covers the tutorial for that visit.
    void coverForVisit();
    // "Don't show again".
    void dontshow();

private:
    void cover();
    void gestureCycle();
    void arrowLeg(const std::shared_ptr<engine::Image>& arrow, double y, double nextY, engine::Handle& leg);

    engine::Runtime& rt_;
    Progress& progress_;
    long long swipeval2_;
    double backgroundY_;

    std::shared_ptr<engine::RectShape> startscreen, swipeline;
    std::shared_ptr<engine::Circle> swipecirc, swipecirc2;
    std::shared_ptr<engine::Text> swipetext;
    std::shared_ptr<engine::Image> finger, arrow1, arrow2, bg2;
    std::shared_ptr<engine::Button> dontshowButton;

    // The gesture cycle's timers and tweens, and the arrows' legs.
    engine::Handle swipesprite_, showCirc2_, hideGesture_;
    engine::Handle lineGrow_, circ2Down_, fingerDown_, lineShrink_, fingerUp_;
    engine::Handle up1_, up2_;
};

}  // namespace quadrivo

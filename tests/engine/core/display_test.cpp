// Where the display list puts an object on screen: its box and the points
// of its parent's space, through groups that move, scale, turn and flip.
#include "engine/core/display.h"

#include <gtest/gtest.h>

#include "engine/core/ui.h"

using namespace engine;

namespace {

struct Transform {
    double x = 0, y = 0, rotation = 0, xScale = 1, yScale = 1;
};

void place(DisplayObject& o, const Transform& t) {
    o.x = t.x;
    o.y = t.y;
    o.rotation = t.rotation;
    o.xScale = t.xScale;
    o.yScale = t.yScale;
}

}  // namespace

TEST(Display, TheBoxOfAnObjectFollowsEveryGroupAboveIt) {
    struct Case {
        const char* what;
        Transform outer, inner, own;  // own: a 20 by 10 rectangle's
        Rect box;
    };
    const Case cases[] = {
        {"moved", {100, 50}, {}, {5, 5}, {95, 50, 115, 60}},
        {"scaled about the group's origin", {100, 100, 0, 2, 2}, {}, {10, 0}, {100, 90, 140, 110}},
        // Clockwise on screen, y down: a point right of the origin turns to below it.
        {"turned a quarter", {}, {0, 0, 90}, {10, 0}, {-5, 0, 5, 20}},
        {"turned a quarter itself", {}, {}, {10, 0, 90}, {5, -10, 15, 10}},
        {"flipped, half-turned, halved",
         {50, 0, 0, 0.5, 0.5},
         {20, 20, 180},
         {10, 0, 0, -1, 1},
         {50, 7.5, 60, 12.5}},
        {"turned, moved, stretched", {0, 0, 0, 3, 1}, {40, 0, -90}, {0, 10}, {135, -10, 165, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto outer = newGroup(nullptr);
        auto inner = newGroup(outer.get());
        auto rect = newRect(inner.get(), 0, 0, 20, 10);
        place(*outer, c.outer);
        place(*inner, c.inner);
        place(*rect, c.own);
        const Rect b = rect->bounds();
        EXPECT_NEAR(b.xMin, c.box.xMin, 1e-9);
        EXPECT_NEAR(b.yMin, c.box.yMin, 1e-9);
        EXPECT_NEAR(b.xMax, c.box.xMax, 1e-9);
        EXPECT_NEAR(b.yMax, c.box.yMax, 1e-9);

        // The object's centre is its position carried up through the groups.
        double cx, cy;
        rect->localToContent(rect->x, rect->y, cx, cy);
        EXPECT_NEAR(cx, (c.box.xMin + c.box.xMax) / 2, 1e-9);
        EXPECT_NEAR(cy, (c.box.yMin + c.box.yMax) / 2, 1e-9);
    }
}

TEST(Display, AnObjectTakenOutOfItsGroupIsPlacedOnItsOwn) {
    auto group = newGroup(nullptr);
    group->x = 100;
    group->xScale = 2;
    auto rect = newRect(group.get(), 10, 0, 20, 10);
    EXPECT_NEAR(rect->bounds().xMin, 100, 1e-9);
    rect->removeSelf();
    const Rect b = rect->bounds();
    EXPECT_NEAR(b.xMin, 0, 1e-9);
    EXPECT_NEAR(b.xMax, 20, 1e-9);
}

// A button's touch area is its box on screen, edges included.
TEST(Display, AButtonInAScaledGroupIsHitWithinItsBoxOnScreen) {
    auto group = newGroup(nullptr);
    group->x = 50;
    group->y = 100;
    group->xScale = group->yScale = 1.5;
    ButtonDef def;
    def.width = 40;
    def.height = 20;
    auto button = newButton(group.get(), def, 20, 0);  // 60 by 30 at (80, 100) on screen
    const struct {
        double x, y;
        bool hit;
    } touches[] = {{80, 100, true}, {50, 85, true}, {110, 115, true}, {49.9, 100, false},
                   {80, 115.1, false}, {70, 60, false}};
    for (const auto& t : touches) EXPECT_EQ(button->hits(t.x, t.y), t.hit) << t.x << "," << t.y;
}

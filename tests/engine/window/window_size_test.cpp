// The default window: the largest of exactly 2:3 that fits the screen, where
// its frame goes, and the content chosen from the size it opened at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/window/window.h"
#include "engine/window/window_size.h"

namespace engine {
namespace {

// Height comes in steps of 3 and width in steps of 2, so both stay whole numbers. With 728 px of
// height and a 37 px title bar, 691 remain: 230 whole steps of 3, which gives 460x690.
TEST(DefaultWindowSize, LargestTwoByThreeThatFitsBetweenTheBounds) {
    struct Case {
        const char* what;
        WindowSize usable;
        // Empty means the frame's size is not known, which differs from a known frame of zero: the
        // same 640x960 screen gives 640x960 for zero and 610x915 for unknown.
        std::optional<Decorations> decorations;
        WindowSize want;
    };
    // The members run top, left, bottom, right, so this is 37 px on top and nothing elsewhere.
    const Decorations titleBar{37, 0, 0, 0};
    const Case cases[] = {
        {"1366x768 laptop, a 40 px panel, a 37 px title bar", {1366, 728}, titleBar, {460, 690}},
        {"1366x768, decorations unknown", {1366, 768}, std::nullopt, {482, 723}},
        {"1366x768 under openbox's frame", {1366, 768}, Decorations{20, 1, 5, 1}, {494, 741}},
        {"1024x600 under openbox's frame", {1024, 600}, Decorations{20, 1, 5, 1}, {382, 573}},
        {"1920x1080, capped at the largest", {1920, 1040}, titleBar, {640, 960}},
        {"1280x1024, decorations unknown", {1280, 1024}, std::nullopt, {640, 960}},
        {"a 640x960 screen with no decorations", {640, 960}, Decorations{}, {640, 960}},
        {"a 640x960 screen, decorations unknown", {640, 960}, std::nullopt, {610, 915}},
        {"narrow and tall: the width decides", {500, 2000}, titleBar, {500, 750}},
        {"wide and short", {2560, 600}, titleBar, {374, 561}},
        {"too small: the smallest, still 2:3", {320, 240}, titleBar, {240, 360}},
        {"nothing usable reported", {0, 0}, std::nullopt, {240, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowSize got = defaultWindowSize(c.usable, c.decorations);
        EXPECT_EQ(got, c.want) << got.width << "x" << got.height;
        // Exactly 2:3: the height divided by the width is 1.5 to the last bit.
        EXPECT_EQ(static_cast<double>(got.height) / got.width, 1.5);
        // It fits, unless the screen is smaller than the smallest window.
        const Decorations d = c.decorations.value_or(kAssumedDecorations);
        // The 320x240 row gives 240x360, taller than its area, so the bounds below cannot hold for
        // a window at the minimum and are checked above it.
        if (got.width > kSmallestDefaultWindow.width) {
            EXPECT_LE(got.width + d.left + d.right, c.usable.width);
            EXPECT_LE(got.height + d.top + d.bottom, c.usable.height);
        }
    }
}

// The point is the outer corner of the frame, not of the content. On 1366x768 the framed window is
// 496x766, leaving 870 and 2 px, half of which is (435, 1).
TEST(FramePosition, CentredInTheUsableAreaButNeverAboveOrLeftOfIt) {
    struct Case {
        const char* what;
        ScreenArea usable;
        WindowSize window;
        Decorations decorations;
        ScreenPoint want;
    };
    const Decorations frame{20, 1, 5, 1};
    // An odd remainder rounds down: in the second row 738 - 715 leaves 23, so y is 30 + 11 = 41. A
    // negative remainder counts as zero, which leaves the area's own corner.
    const Case cases[] = {
        {"the default window on 1366x768", {0, 0, 1366, 768}, {494, 741}, frame, {435, 1}},
        {"a panel on the left and one on top", {48, 30, 1318, 738}, {482, 690}, frame, {465, 41}},
        {"a second screen to the right", {1366, 0, 1920, 1080}, {640, 960}, frame, {2005, 47}},
        {"taller than the area: the title bar stays on it", {0, 0, 1366, 768}, {640, 960}, frame, {362, 0}},
        {"larger than the area both ways: its corner", {0, 24, 1024, 576}, {1100, 700}, frame, {0, 24}},
        {"no decorations", {0, 0, 1920, 1080}, {640, 960}, Decorations{}, {640, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPoint got = framePosition(c.usable, c.window, c.decorations);
        EXPECT_EQ(got, c.want) << got.x << "," << got.y;
    }
}

TEST(DefaultWindowSize, TheWindowOpensAtItAndTheContentFollowsItsSize) {
    // SDL reads the variable when its video starts, so it must be set before the window is made. A
    // driver already chosen in the environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Zero until the callback runs, so the last two checks also fail if it is never called.
    int choseWidth = 0, choseHeight = 0;
    // The content returned, 320x500, is not 2:3, so a window shaped after it would fail the ratio
    // check below.
    Window window(std::nullopt, [&](int w, int h) {
        choseWidth = w;
        choseHeight = h;
        return ContentConfig{320, 500, true};
    }, "default size");
    SDL_Rect usable{};
    // Asked of the display the window is on, since another screen may have a different usable
    // area.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window.sdlWindow()), &usable), 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    // The dummy driver tells no decorations: they are assumed.
    EXPECT_EQ((WindowSize{w, h}), defaultWindowSize({usable.w, usable.h}, std::nullopt));
    EXPECT_EQ(h * 2, w * 3);
    EXPECT_EQ(choseWidth, w);
    EXPECT_EQ(choseHeight, h);
}

}  // namespace
}  // namespace engine

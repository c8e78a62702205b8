// Drawing only where a frame changed (damage.h): each change of a small
// scene drawn by damage over the frame before must leave the same pixels as
// the new frame drawn whole, while drawing only a part of the output, and
// what changes over most of the output is drawn whole.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/ui.h"
#include "engine/render/damage.h"
#include "engine/render/render.h"
#include "engine/storage/assets.h"
#include "support.h"

namespace engine {
namespace {

constexpr int kSize = 200;  // the output, kSize by kSize; a unit is a pixel
const ContentConfig kContent{.width = 200, .height = 200};

// The assets of the scenes: a 20x20 image, a red disc of soft edge on
// transparency.
class WithADisc : public testing::Test {
protected:
    void SetUp() override {
        previous_ = assetDir();
        setAssetDir(dir_.path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const double r = std::hypot(x - 9.5, y - 9.5);
                const Uint32 a = r < 7 ? 255 : r < 10 ? static_cast<Uint32>(255 * (10 - r) / 3) : 0;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = a << 24 | 0xD02010;
            }
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "disc.png").string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    void TearDown() override { setAssetDir(previous_); }

private:
    testing_support::TempDir dir_;
    std::filesystem::path previous_;
};

// A scene with every kind of drawing operation: an opaque background, an
// opaque and a translucent rectangle, a circle, an image with transparent
// pixels, the same image turned, an image at half alpha, and a small
// translucent square.
struct Stage {
    Group scene, overlay;
    std::vector<SceneManager::Layer> layers{{&scene, 1}};
    DisplayObject *disc, *turned, *mover;

    Stage() {
        newRect(&scene, 100, 100, 200, 200)->fill = {0.8f, 0.85f, 0.9f, 1};
        newRect(&scene, 60, 50, 50, 30)->fill = {0.1f, 0.2f, 0.6f, 1};
        newRect(&scene, 80, 70, 60, 40)->fill = {0.9f, 0.6f, 0.1f, 0.5f};
        newCircle(&scene, 150, 60, 18)->fill = {0.2f, 0.7f, 0.3f, 1};
        disc = newImage(&scene, "disc.png", 20, 20).get();
        disc->x = disc->y = 40;
        turned = newImage(&scene, "disc.png", 30, 16).get();
        turned->x = 140;
        turned->y = 140;
        turned->rotation = 30;
        auto faded = newImage(&scene, "disc.png", 40, 40);
        faded->x = 60;
        faded->y = 150;
        faded->alpha = 0.5;
        mover = newRect(&scene, 20, 20, 16, 16).get();
        mover->fill = {0, 0, 0, 0.6f};
    }
};

// A surface and a renderer drawing into it.
struct Output {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    Renderer r{s, kContent};
    ~Output() { SDL_FreeSurface(s); }
    std::string pixels() const {
        return {static_cast<const char*>(s->pixels), static_cast<std::size_t>(s->pitch) * s->h};
    }
};

long long area(const std::vector<SDL_Rect>& parts) {
    long long n = 0;
    for (const SDL_Rect& r : parts) n += static_cast<long long>(r.w) * r.h;
    return n;
}

TEST_F(WithADisc, EachChangeDrawnByDamageLeavesTheNewFrameDrawnWhole) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
    };
    const Case cases[] = {
        {"a translucent rectangle moved across a circle and an image", [](Stage& s) { s.mover->x = 150; s.mover->y = 60; }},
        {"an image moved", [](Stage& s) { s.disc->x += 3; }},
        {"a turned image turned further", [](Stage& s) { s.turned->rotation = 75; }},
        {"one object gone", [](Stage& s) { s.disc->visible = false; }},
        {"one object added", [](Stage& s) { newCircle(&s.scene, 30, 170, 9)->fill = {1, 0, 0, 0.5f}; }},
        {"two overlapping objects drawn the other way round",
         [](Stage& s) { s.scene.insert(s.scene.children()[1]); }},
        {"two changes far apart", [](Stage& s) {
             s.disc->x = 30;
             s.turned->rotation = 10;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage st;
        Output damaged, whole;
        damaged.r.draw(st.layers, st.overlay);
        c.change(st);
        damaged.r.walk(st.layers, st.overlay);
        const std::vector<SDL_Rect> parts = damaged.r.drawChanges();
        whole.r.draw(st.layers, st.overlay);
        EXPECT_TRUE(damaged.pixels() == whole.pixels());
        EXPECT_GT(area(parts), 0);
        EXPECT_LT(area(parts), kSize * kSize / 4);
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&parts[i], &parts[j]));
    }
}

// A translucent square slides over everything, one pixel a frame, and the
// turned image turns: at every frame what damage draws is the frame.
TEST_F(WithADisc, AnObjectSlidingOverEveryKindOfOperationIsDrawnByDamageFrameByFrame) {
    Stage st;
    Output damaged, whole;
    SDL_FillRect(damaged.s, nullptr, 0xFFFF00FF);
    for (int frame = 0; frame < 180; ++frame) {
        SCOPED_TRACE(frame);
        st.mover->x = 10 + frame;
        st.mover->y = 15 + frame * 0.9;
        st.turned->rotation = 30 + frame / 3;
        damaged.r.walk(st.layers, st.overlay);
        const std::vector<SDL_Rect>& parts = damaged.r.drawChanges();
        if (frame > 0) {
            EXPECT_LT(area(parts), kSize * kSize / 4);
        }
        whole.r.draw(st.layers, st.overlay);
        ASSERT_TRUE(damaged.pixels() == whole.pixels());
    }
}

TEST_F(WithADisc, WhatChangesOverMostOfTheOutputOrInTooManyOperationsIsDrawnWhole) {
    Stage st;
    Output out;
    out.r.draw(st.layers, st.overlay);
    const SDL_Rect all{0, 0, kSize, kSize};
    auto drawnWhole = [&] {
        out.r.walk(st.layers, st.overlay);
        const std::vector<SDL_Rect>& parts = out.r.drawChanges();
        return parts.size() == 1 && SDL_RectEquals(&parts[0], &all);
    };
    EXPECT_FALSE(drawnWhole());
    st.scene.children()[0]->alpha = 0.9;  // the background
    EXPECT_TRUE(drawnWhole());
    // Small objects, but more of them than are told apart.
    for (int i = 0; i <= Damage::kMaxEdits; ++i) newRect(&st.scene, 1 + i % 90 * 2, 170 + i / 90 * 3, 1, 1);
    EXPECT_TRUE(drawnWhole());
    st.mover->x += 1;
    EXPECT_FALSE(drawnWhole());
}

TEST(JoinBoxes, OverlappingOrNearBoxesBecomeOneAndOthersStayApart) {
    struct Case {
        const char* what;
        std::vector<SDL_Rect> boxes, joined;
    };
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"near", {{0, 0, 100, 10}, {0, 12, 100, 10}}, {{0, 0, 100, 22}}},
        {"joined into one that overlaps a third",
         {{0, 0, 10, 10}, {20, 0, 10, 10}, {12, 5, 5, 300}}, {{0, 0, 30, 305}}},
        {"empty ones dropped", {{0, 0, 0, 10}, {3, 3, 4, 4}}, {{3, 3, 4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Rect> got = c.boxes;
        joinBoxes(got);
        ASSERT_EQ(got.size(), c.joined.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SDL_RectEquals(&got[i], &c.joined[i])) << i;
    }
    // Too many boxes apart: their bounding box.
    std::vector<SDL_Rect> many;
    for (int i = 0; i < 40; ++i) many.push_back({i * 100, i * 100, 2, 2});
    joinBoxes(many);
    ASSERT_EQ(many.size(), 1u);
    const SDL_Rect all{0, 0, 3902, 3902};
    EXPECT_TRUE(SDL_RectEquals(&many[0], &all));
}

}  // namespace
}  // namespace engine

// The windowed loop's two timing rules, on a virtual clock: the picture's
// signature (the hash of the renderer's drawing operations), which decides
// whether a frame is drawn, what the walk leaves out as hidden under a
// cover or beyond the launch view, and the beat that spaces the frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/ui.h"
#include "engine/render/render.h"
#include "engine/storage/assets.h"
#include "support.h"

namespace engine {
namespace {

using testing_support::TempDir;

// The build's own images and fonts: bg.png and its variants are opaque,
// finger.png is not.
class WithGameImages : public testing::Test {
protected:
    void SetUp() override {
        previous_ = assetDir();
        setAssetDir(QUADRIVO_ASSET_DIR);
        setTextMeasurer({});  // the fixed-advance estimate: "Moves" is 30 by 12 at size 10
    }
    void TearDown() override { setAssetDir(previous_); }

private:
    std::filesystem::path previous_;
};

// The signature as the window takes it: the walk of a renderer that draws
// into w x h pixels, as the window draws without a GPU.
class Signer {
public:
    Signer(const ContentConfig& content, int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)), renderer_(surface_, content) {}
    ~Signer() { SDL_FreeSurface(surface_); }
    Signer(const Signer&) = delete;
    Signer& operator=(const Signer&) = delete;

    std::uint64_t sign(const std::vector<SceneManager::Layer>& layers, const Group& overlay) {
        return renderer_.walk(layers, overlay);
    }
    // Draws the frame, and gives its pixels.
    std::string draw(const std::vector<SceneManager::Layer>& layers, const Group& overlay) {
        renderer_.draw(layers, overlay);
        return {static_cast<const char*>(surface_->pixels), static_cast<std::size_t>(surface_->pitch) * surface_->h};
    }

private:
    SDL_Surface* surface_;
    Renderer renderer_;
};

ButtonDef playDef() {
    ButtonDef d;
    d.defaultFile = "playbtndefault.png";
    d.overFile = "playbtnover.png";
    d.width = 100;
    d.height = 50;
    d.label = "Play";
    d.fontSize = 20;
    d.labelColor = {0.1f, 0.1f, 0.3f, 1};
    d.labelOverColor = {0.2f, 0.2f, 0.6f, 1};
    d.labelXOffset = 80;
    return d;
}

// One object of each kind, in a group, in one layer, and one in the overlay.
struct Stage {
    Group scene, overlay;
    std::shared_ptr<Group> group = newGroup(&scene);
    std::shared_ptr<Image> image = newImage(group.get(), "finger.png", 40, 40);
    std::shared_ptr<RectShape> rect = newRect(group.get(), 10, 20, 30, 40);
    std::shared_ptr<Circle> circle = newCircle(group.get(), 50, 60, 7);
    std::shared_ptr<Text> text = newText(group.get(), "Moves: ", 60, 100, "freshman", 25);
    std::shared_ptr<Sprite> sprite = group->insert(std::make_shared<Sprite>("explosion.png", 80, 80, 7));
    std::shared_ptr<Button> button = newButton(group.get(), playDef(), 100, 370);
    std::shared_ptr<Image> title = newImage(&overlay, "title.png", 300, 200);
    std::vector<SceneManager::Layer> layers{{&scene, 1}};
    int width = 640, height = 960;

    Stage() {
        image->x = 200;
        image->y = 200;
        sprite->x = 250;
        sprite->y = 300;
        title->x = 160;
        title->y = 100;
    }
    // One renderer per output size, as a window keeps its renderer.
    std::uint64_t signature() {
        auto& signer = signers[{width, height}];
        if (!signer) signer = std::make_unique<Signer>(ContentConfig{}, width, height);
        return signer->sign(layers, overlay);
    }
    std::map<std::pair<int, int>, std::unique_ptr<Signer>> signers;
};

TEST_F(WithGameImages, TheSignatureChangesWithEveryDrawnFieldAndOnlyWithThem) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
    };
    const Case drawn[] = {
        {"x", [](Stage& s) { s.rect->x += 0.5; }},
        {"y", [](Stage& s) { s.image->y -= 1; }},
        {"rotation", [](Stage& s) { s.sprite->rotation = 90; }},
        {"x scale", [](Stage& s) { s.title->xScale = 0.9; }},
        {"y scale", [](Stage& s) { s.title->yScale = 0.9; }},
        {"alpha", [](Stage& s) { s.text->alpha = 0.5; }},
        {"hidden", [](Stage& s) { s.circle->visible = false; }},
        {"alpha 0", [](Stage& s) { s.circle->alpha = 0; }},
        {"fill", [](Stage& s) { s.rect->fill = {0, 0, 1, 1}; }},
        {"tint", [](Stage& s) { s.image->tint = {1, 0, 0, 1}; }},
        {"image file", [](Stage& s) { s.image->file = "arrow.png"; }},
        {"image size", [](Stage& s) { s.image->width = 320; }},
        {"rect size", [](Stage& s) { s.rect->height = 41; }},
        {"radius", [](Stage& s) { s.circle->radius = 8; }},
        {"text", [](Stage& s) { s.text->text = "Moves: 1"; }},
        {"font", [](Stage& s) { s.text->font = kSystemBoldFont; }},
        {"font size", [](Stage& s) { s.text->size = 26; }},
        {"sprite frame", [](Stage& s) { s.sprite->frame = 2; }},
        {"sprite sheet", [](Stage& s) { s.sprite->sheet = "star.png"; }},
        {"button pressed", [](Stage& s) { s.button->pressed = true; }},
        {"button image", [](Stage& s) { s.button->def.defaultFile = "helpbtndefault.png"; }},
        {"button label", [](Stage& s) { s.button->def.label = "Stop"; }},
        {"button label colour", [](Stage& s) { s.button->def.labelColor = {0.1f, 0.3f, 0.1f, 1}; }},
        {"button emboss", [](Stage& s) { s.button->def.emboss = true; }},
        {"a group's move", [](Stage& s) { s.group->x = 5; }},
        {"drawing order", [](Stage& s) { s.group->insert(s.image); }},
        {"an object added", [](Stage& s) { newRect(s.group.get(), 0, 0, 1, 1); }},
        {"an object removed", [](Stage& s) { s.text->removeSelf(); }},
        {"the overlay", [](Stage& s) { s.title->alpha = 0.2; }},
        {"a layer's fade", [](Stage& s) { s.layers[0].alpha = 0.75; }},
        {"another scene", [](Stage& s) { s.layers[0].view = &s.overlay; }},
        {"a second layer", [](Stage& s) { s.layers.push_back({s.group.get(), 0.5}); }},
        {"output size", [](Stage& s) { s.width = 1920; }},
    };
    for (const auto& c : drawn) {
        SCOPED_TRACE(c.what);
        Stage s;
        const std::uint64_t before = s.signature();
        EXPECT_EQ(s.signature(), before);  // an unchanged frame keeps it
        c.change(s);
        EXPECT_NE(s.signature(), before);
    }

    // What draws nothing does not count.
    struct Undrawn {
        const char* what;
        std::function<void(Stage&)> setUp, change;
    };
    Group other;
    const Undrawn undrawn[] = {
        {"a hidden object", [](Stage& s) { s.circle->visible = false; },
         [](Stage& s) { s.circle->x += 10; s.circle->radius = 3; }},
        {"a transparent object", [](Stage& s) { s.circle->alpha = 0; }, [](Stage& s) { s.circle->y = 1; }},
        {"in a hidden group", [](Stage& s) { s.group->visible = false; }, [](Stage& s) { s.text->text = "x"; }},
        {"a disabled button's press", [](Stage& s) { s.button->enabled = false; },
         [](Stage& s) { s.button->pressed = true; }},
        {"a faded-out layer", [&](Stage& s) { s.layers.push_back({&other, 0}); },
         [&](Stage&) { newRect(&other, 0, 0, 5, 5); }},
    };
    for (const auto& c : undrawn) {
        SCOPED_TRACE(c.what);
        Stage s;
        c.setUp(s);
        const std::uint64_t before = s.signature();
        c.change(s);
        EXPECT_EQ(s.signature(), before);
    }
}

// An object that changes (moves by a unit and takes other colours), drawn
// below what may hide it: two layers and the overlay.
struct Covering {
    Group below, above, overlay;
    std::vector<SceneManager::Layer> layers{{&below, 1}, {&above, 1}};
    DisplayObject* target = nullptr;
    Signer signer{{}, 640, 960};

    std::uint64_t signature() { return signer.sign(layers, overlay); }
    std::string draw() { return signer.draw(layers, overlay); }
    void change() const {
        target->x += 1;
        target->fill = {1, 0, 0, 0.5f};
        target->tint = {0, 1, 0, 0.5f};
    }
};

// The target: a w by h rectangle at (x, 240).
void aim(Covering& f, Group& into, double w = 20, double h = 20, double x = 160) {
    f.target = newRect(&into, x, 240, w, h).get();
}

// An opaque w by h rectangle at (160, 240).
RectShape& cover(Group& into, double w = 100, double h = 100) {
    auto r = newRect(&into, 160, 240, w, h);
    r->fill = {0.2f, 0.4f, 0.6f, 1};
    return *r;
}

// The target under a 100 by 100 cover, both in the lower layer.
RectShape& covered(Covering& f) {
    aim(f, f.below);
    return cover(f.below);
}

// The target under an image at (160, 240).
Image& coveredByImage(Covering& f, const std::string& file, double w = 100, double h = 100) {
    aim(f, f.below);
    auto image = newImage(&f.below, file, w, h);
    image->x = 160;
    image->y = 240;
    return *image;
}

TEST_F(WithGameImages, AnObjectWhollyUnderAnOpaqueCoverDrawnAfterItDoesNotCount) {
    struct Case {
        const char* what;
        std::function<void(Covering&)> build;
        bool hidden;
    };
    const Case cases[] = {
        {"under an opaque rectangle", [](Covering& f) { covered(f); }, true},
        // 96 / 2 + 1 (the move) < 50: inside by a pixel
        {"inside with a pixel to spare", [](Covering& f) { aim(f, f.below, 96); cover(f.below); }, true},
        {"moved out from under it", [](Covering& f) { aim(f, f.below, 100); cover(f.below); }, false},
        {"partly covered", [](Covering& f) { aim(f, f.below, 20, 20, 205); cover(f.below); }, false},
        {"under a cover drawn below it", [](Covering& f) { cover(f.below); aim(f, f.below); }, false},
        {"under a translucent rectangle", [](Covering& f) { covered(f).fill.a = 0.99f; }, false},
        {"under a rectangle at half alpha", [](Covering& f) { covered(f).alpha = 0.5; }, false},
        {"under a rectangle in a translucent group",
         [](Covering& f) {
             aim(f, f.below);
             auto g = newGroup(&f.below);
             g->alpha = 0.9;
             cover(*g);
         },
         false},
        {"under a cover of its own fading layer", [](Covering& f) { covered(f); f.layers[0].alpha = 0.5; }, false},
        {"in a fading layer, under a cover in the layer above",
         [](Covering& f) { aim(f, f.below); cover(f.above); f.layers[0].alpha = 0.5; }, true},
        {"under a cover in a faded-out layer above",
         [](Covering& f) { aim(f, f.below); cover(f.above); f.layers[1].alpha = 0; }, false},
        {"under the overlay's cover", [](Covering& f) { aim(f, f.above); cover(f.overlay); }, true},
        {"under a turned rectangle", [](Covering& f) { covered(f).rotation = 45; }, false},
        {"under a flipped rectangle", [](Covering& f) { covered(f).xScale = -1; }, true},
        {"under a rectangle in a turned group",
         [](Covering& f) {
             aim(f, f.below);
             auto g = newGroup(&f.below);
             g->rotation = 90;
             cover(*g).x = 240;  // turned about the origin: over the target
             g->x = 400;
         },
         false},
        {"under a hidden rectangle", [](Covering& f) { covered(f).visible = false; }, false},
        {"under an opaque image", [](Covering& f) { coveredByImage(f, "bg.png"); }, true},
        {"under an opaque image sized by its file", [](Covering& f) { coveredByImage(f, "bg.png", 0, 0); }, true},
        {"under an image with transparent pixels", [](Covering& f) { coveredByImage(f, "finger.png"); }, false},
        {"under an opaque image tinted translucent",
         [](Covering& f) { coveredByImage(f, "bg.png", 0, 0).tint.a = 0.5f; }, false},
        {"under an image whose file is missing", [](Covering& f) { coveredByImage(f, "nothing.png"); }, false},
        {"turned, inside the cover", [](Covering& f) { covered(f); f.target->rotation = 30; }, true},
        {"turned, its upright box sticking out",
         [](Covering& f) {
             aim(f, f.below, 80, 10);
             f.target->rotation = 90;  // 10 by 80 on screen
             cover(f.below, 100, 40);
         },
         false},
        {"a group of covered objects, moved",
         [](Covering& f) {
             auto g = newGroup(&f.below);
             newRect(g.get(), 150, 240, 10, 10);
             newCircle(g.get(), 170, 240, 5);
             f.target = g.get();
             cover(f.below);
         },
         true},
        {"a text inside the cover",
         [](Covering& f) {
             f.target = newText(&f.below, "Moves", 160, 240, kSystemBoldFont, 10).get();
             cover(f.below, 60, 30);
         },
         true},
        {"a text wider than the cover",
         [](Covering& f) {
             f.target = newText(&f.below, "Moves", 160, 240, kSystemBoldFont, 10).get();
             cover(f.below, 20, 30);
         },
         false},
        {"a button's label beside its image",
         [](Covering& f) {
             ButtonDef d = playDef();
             d.fontSize = 10;
             d.labelXOffset = 140;  // the button's image lies inside, its label sticks out
             f.target = newButton(&f.below, d, 130, 240).get();
             cover(f.below, 200, 100);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Covering f;
        c.build(f);
        ASSERT_NE(f.target, nullptr);
        const std::uint64_t before = f.signature();
        const std::string pixels = f.draw();
        f.change();
        const bool same = f.signature() == before;
        EXPECT_EQ(same, c.hidden);
        if (same) {
            EXPECT_TRUE(f.draw() == pixels) << "left out, yet drawn otherwise";
        }
    }
}

// A cover's file is opaque when its PNG header says so: grey or colour, with
// no alpha channel and no transparent colour before the image data.
TEST(ImageOpaque, ReadsThePngHeader) {
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // A PNG of colour type `type` whose chunks after the header are named
    // (each with four bytes of data); the checksums are not read.
    auto png = [&](char type, std::initializer_list<const char*> chunks) {
        std::string s = "\x89PNG\r\n\x1a\n" + be32(13) + "IHDR" + be32(3) + be32(2) + '\x08' + type +
                        std::string(3, '\0') + std::string(4, '\0');
        for (const char* c : chunks) s += be32(4) + c + std::string(4, '\x7f') + std::string(4, '\0');
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool opaque;
    };
    const Case cases[] = {
        {"colour", png(2, {"IDAT"}), true},
        {"grey", png(0, {"IDAT"}), true},
        {"colour, other chunks first", png(2, {"gAMA", "pHYs", "IDAT"}), true},
        {"colour with a transparent colour", png(2, {"gAMA", "tRNS", "IDAT"}), false},
        {"colour with alpha", png(6, {"IDAT"}), false},
        {"grey with alpha", png(4, {"IDAT"}), false},
        {"a palette", png(3, {"PLTE", "IDAT"}), false},
        {"no image data", png(2, {"gAMA"}), false},
        {"cut short in the header", png(2, {"IDAT"}).substr(0, 28), false},
        {"no PNG", "GIF89a and so on, long enough to be read as a header", false},
    };
    TempDir dir;
    const auto previous = assetDir();
    setAssetDir(dir.path());
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "image" + std::to_string(n++) + ".png";
        testing_support::writeFile(dir / name, c.bytes);
        EXPECT_EQ(imageOpaque(name), c.opaque);
        if (c.bytes.size() >= 24 && c.bytes.starts_with("\x89PNG")) {
            ASSERT_TRUE(imageSize(name));
            EXPECT_EQ(imageSize(name)->width, 3);
            EXPECT_EQ(imageSize(name)->height, 2);
        }
    }
    EXPECT_FALSE(imageOpaque("missing.png"));
    setAssetDir(previous);
}

// Beyond the launch view the renderer draws only the margin and what covers
// the view (render.h), and an opaque cover of the whole view hides what lies
// below it everywhere. Each case is drawn as the window draws it, before and
// after its target changes: a target left out of the signature must leave
// the pixels as they were.
TEST_F(WithGameImages, WhatTheLaunchViewLeavesUnseenDoesNotCount) {
    struct Shape {
        const char* what;
        ContentConfig content;
        int w, h;
    };
    const Shape shapes[] = {
        {"launched letterboxed at 1000x800",
         {.launchWidth = 1000, .launchHeight = 800, .layoutHeight = 500, .letterboxed = true}, 1000, 800},
        {"launched at 640x960, shown at 1920x1080",
         {.height = 500, .alignLeft = true, .launchWidth = 640, .launchHeight = 960, .layoutHeight = 500}, 1920,
         1080},
        {"launched at 640x960, shown at 400x900",
         {.height = 500, .alignLeft = true, .launchWidth = 640, .launchHeight = 960, .layoutHeight = 500}, 400,
         900},
    };
    // The dim layers' and the backgrounds' size: more than the view.
    auto dim = [](Group& into) {
        auto r = newRect(&into, 160, 250, 400, 800);
        r->fill = {0, 0, 0, 0.5f};
        return r.get();
    };
    auto background = [](Group& into, Color tint = {1, 1, 1, 1}) {
        auto i = newImage(&into, "bg.png", 400, 800);
        i->x = 160;
        i->y = 250;
        i->tint = tint;
        return i.get();
    };
    struct Case {
        const char* what;
        std::function<void(Covering&)> build;
        bool hidden;
    };
    const Case cases[] = {
        {"a rectangle beyond the view", [](Covering& f) { aim(f, f.below, 40, 40, -60); }, true},
        {"a rectangle reaching into the view", [](Covering& f) { aim(f, f.below, 40, 40, -10); }, false},
        {"a text beyond the view",
         [](Covering& f) { f.target = newText(&f.below, "Moves", -100, 100, kSystemBoldFont, 10).get(); }, true},
        {"a dim layer", [&](Covering& f) { f.target = dim(f.below); }, false},
        {"a background", [&](Covering& f) { f.target = background(f.below); }, false},
        {"a dim layer under an opaque background",
         [&](Covering& f) { f.target = dim(f.below); background(f.above); }, true},
        {"a dim layer under an opaque rectangle that covers the view",
         [&](Covering& f) { f.target = dim(f.below); cover(f.above, 400, 800).y = 250; }, true},
        {"a dim layer under a tinted opaque background",
         [&](Covering& f) { f.target = dim(f.below); background(f.above, {0.5f, 0.5f, 1, 1}); }, true},
        {"a dim layer under a translucent background",
         [&](Covering& f) { f.target = dim(f.below); background(f.above, {1, 1, 1, 0.9f}); }, false},
        {"a rectangle at the view's edge, under a cover reaching past it",
         [](Covering& f) { aim(f, f.below, 30, 30, 5); cover(f.above).x = 20; }, true},
        {"a rectangle at the view's edge, under a cover that stops short of it",
         [](Covering& f) { aim(f, f.below, 30, 30, 5); cover(f.above, 60).x = 32; }, false},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Covering f;
            Signer signer(shape.content, shape.w, shape.h);
            c.build(f);
            ASSERT_NE(f.target, nullptr);
            const std::uint64_t before = signer.sign(f.layers, f.overlay);
            const std::string pixels = signer.draw(f.layers, f.overlay);
            f.change();
            const bool same = signer.sign(f.layers, f.overlay) == before;
            EXPECT_EQ(same, c.hidden);
            if (same) {
                EXPECT_TRUE(signer.draw(f.layers, f.overlay) == pixels) << "left out, yet drawn otherwise";
            }
        }
    }
}

TEST(FrameBeat, KeepsItsRateAndRestartsAfterAStall) {
    FrameBeat beat(10, 0);
    EXPECT_DOUBLE_EQ(beat.next(0.2), 10);
    EXPECT_DOUBLE_EQ(beat.next(11), 20);    // a late frame does not move the beat
    EXPECT_DOUBLE_EQ(beat.next(20.4), 30);
    EXPECT_DOUBLE_EQ(beat.next(45), 40);    // up to a period behind: the next runs at once
    EXPECT_DOUBLE_EQ(beat.next(45.1), 50);
    EXPECT_DOUBLE_EQ(beat.next(300), 310);  // a stall: the beat starts again
    EXPECT_DOUBLE_EQ(beat.next(310), 320);
}

}  // namespace
}  // namespace engine

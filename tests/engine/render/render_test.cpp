// Drawing: the content mapping, image variants, frames drawn by the software
// renderer and read back from PNG, and the window's input translation.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <variant>

#include "engine/core/ui.h"
#include "engine/render/render.h"
#include "engine/render/render_cache.h"
#include "engine/storage/assets.h"
#include "engine/window/window.h"
#include "support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr ContentConfig kTall{320, 500, true, 640, 960};  // launched at 640x960
constexpr ContentConfig kFourThirds{320, 500, false};
constexpr ContentConfig kLetterbox{320, 480, false};

// The settings a launch at w x h gets, as a game of the 320-wide area chooses
// them: the 2:3 and 3:4 shapes take 500 units of height (2:3 flush left), any
// other 480, letterboxed; every screen is laid out down to y 500.
ContentConfig launchedAt(int w, int h) {
    const double shape = static_cast<double>(h) / w;
    const bool adaptive = shape == 1.5 || shape == 4.0 / 3.0;
    ContentConfig c = shape == 1.5 ? kTall : adaptive ? kFourThirds : kLetterbox;
    c.launchWidth = w;
    c.launchHeight = h;
    c.layoutHeight = 500;
    c.letterboxed = !adaptive;
    return c;
}

// Each window shape with the settings it gets at launch, and windows that
// took another shape after a 640x960 launch. The mapping fits the area's
// width and 500 units of height, the height the screens are laid out to.
TEST(ContentMappingTable, ScaleOffsetVisibleRectLaunchViewAndVariant) {
    struct Case {
        int launchW, launchH, w, h;
        double scale, offX, offY;
        Rect visible, launchView;
        int variant;
    };
    // A letterboxed launch's view: what a 2:3 window 500 units high shows, centred on the area.
    const double kThird = 20.0 / 3;  // (333.3 - 320) / 2
    const Rect kLayout{-kThird, 0, 320 + kThird, 500};
    const Rect kTallView{0, 0, 640 / 1.92, 500};  // a 640x960 launch's
    const Case cases[] = {
        // Flush left at the launch shape: the window shows 13.3 units right of the area.
        {640, 960, 640, 960, 1.92, 0, 0, kTallView, kTallView, 1},
        {768, 1024, 768, 1024, 2.048, 56.32, 0, {-27.5, 0, 347.5, 500}, {-27.5, 0, 347.5, 500}, 1},
        {480, 720, 480, 720, 1.44, 0, 0, {0, 0, 480 / 1.44, 500}, {0, 0, 480 / 1.44, 500}, 0},
        // Letterboxed: the view fitted and centred. Fitted by width, with room above and below.
        {540, 960, 540, 960, 1.62, 10.8, 75, {-kThird, -75 / 1.62, 320 + kThird, 500 + 75 / 1.62}, kLayout, 1},
        {320, 505, 320, 505, 0.96, 6.4, 12.5, {-kThird, -12.5 / 0.96, 320 + kThird, 500 + 12.5 / 0.96}, kLayout, 0},
        // Fitted by height: 500 units high, y 0 at the top.
        {1000, 800, 1000, 800, 1.6, 244, 0, {-152.5, 0, 472.5, 500}, kLayout, 1},
        {1920, 1080, 1920, 1080, 2.16, 614.4, 0, {-614.4 / 2.16, 0, 320 + 614.4 / 2.16, 500}, kLayout, 1},
        // Another shape after launch: the launch window's view, centred.
        {640, 960, 1000, 800, 1.6, 700 / 3.0, 0, {-700 / 4.8, 0, 1000 / 1.6 - 700 / 4.8, 500}, kTallView, 1},
        {640, 960, 1920, 1080, 2.16, 600, 0, {-600 / 2.16, 0, 1320 / 2.16, 500}, kTallView, 1},
        {640, 960, 400, 900, 1.2, 0, 150, {0, -125, 400 / 1.2, 625}, kTallView, 0},
        {1000, 800, 640, 960, 1.92, 12.8, 0, {-12.8 / 1.92, 0, 320 + 12.8 / 1.92, 500}, kLayout, 1},
        // The launch shape at another size keeps the left alignment.
        {640, 960, 1280, 1920, 3.84, 0, 0, kTallView, kTallView, 2},
    };
    auto expectRect = [](const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.xMin, want.xMin, 1e-9);
        EXPECT_NEAR(got.yMin, want.yMin, 1e-9);
        EXPECT_NEAR(got.xMax, want.xMax, 1e-9);
        EXPECT_NEAR(got.yMax, want.yMax, 1e-9);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " launched at " << c.launchW << "x" << c.launchH);
        const ContentConfig content = launchedAt(c.launchW, c.launchH);
        ContentMapping m = mapContent(content, c.w, c.h);
        EXPECT_NEAR(m.scale, c.scale, 1e-9);
        EXPECT_NEAR(m.offsetX, c.offX, 1e-9);
        EXPECT_NEAR(m.offsetY, c.offY, 1e-9);
        EXPECT_NEAR(m.areaWidth, content.width * c.scale, 1e-9);
        EXPECT_NEAR(m.areaHeight, content.height * c.scale, 1e-9);
        expectRect(m.visible(), c.visible);
        expectRect(m.launchView, c.launchView);
        EXPECT_EQ(m.variantLevel, c.variant);

        // Touches map back, inside the area and beyond it alike.
        for (auto [x, y] : {std::pair{123.5, 77.25}, std::pair{-30.0, 490.0}}) {
            double px, py, cx, cy;
            m.toOutput(x, y, px, py);
            m.toContent(px, py, cx, cy);
            EXPECT_NEAR(cx, x, 1e-9);
            EXPECT_NEAR(cy, y, 1e-9);
        }
    }
    // No output, or no area: the identity, showing nothing.
    ContentMapping none = mapContent(kTall, 0, 0);
    EXPECT_EQ(none.scale, 1);
    EXPECT_EQ(none.visible().xMax, 0);
}

// A private asset folder with tiny generated images and copied fonts.
class RenderFixture : public testing::Test {
protected:
    void SetUp() override {
        previous_ = assetDir();
        setAssetDir(dir_.path());
    }
    void TearDown() override {
        setTextMeasurer({});
        setAssetDir(previous_);
    }

    // Writes `name` as a w x h PNG of one colour (0xAARRGGBB).
    void writeImage(const std::string& name, int w, int h, Uint32 argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, argb);
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / name).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    // A sheet of one row of square frames, one colour each.
    void writeSheet(const std::string& name, int cell, std::initializer_list<Uint32> colours) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, cell * static_cast<int>(colours.size()), cell, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
        int i = 0;
        for (Uint32 c : colours) {
            SDL_Rect r{cell * i++, 0, cell, cell};
            SDL_FillRect(s, &r, c);
        }
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / name).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    bool copyFonts() {
        fs::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        if (!fs::exists(bold)) return false;
        fs::copy_file(bold, dir_ / "systembold.ttf");
        fs::copy_file(bold, dir_ / "freshman.ttf");
        return true;
    }

    // Draws one frame into a PNG and loads it back.
    struct Shot {
        SDL_Surface* s = nullptr;
        ~Shot() { SDL_FreeSurface(s); }
        // 0xRRGGBB at an output pixel.
        Uint32 at(int x, int y) const {
            Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            return p & 0xFFFFFF;
        }
    };
    std::unique_ptr<Shot> shoot(const ContentConfig& content, int w, int h, const std::vector<SceneManager::Layer>& layers,
                                const Group& overlay) {
        auto path = (dir_ / "shot.png").string();
        EXPECT_TRUE(renderToPng(content, w, h, layers, overlay, path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        auto shot = std::make_unique<Shot>();
        if (!loaded) return shot;
        shot->s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return shot;
    }
    // The same through an SDL renderer, as a window draws.
    std::unique_ptr<Shot> shootThroughSdl(const ContentConfig& content, int w, int h,
                                          const std::vector<SceneManager::Layer>& layers, const Group& overlay) {
        auto shot = std::make_unique<Shot>();
        shot->s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sw = SDL_CreateSoftwareRenderer(shot->s);
        EXPECT_NE(sw, nullptr);
        if (!sw) return shot;
        {
            Renderer r(sw, content, w, h);
            r.draw(layers, overlay);
            SDL_RenderFlush(sw);
        }
        SDL_DestroyRenderer(sw);
        return shot;
    }

    testing_support::TempDir dir_;
    fs::path previous_;
};

TEST_F(RenderFixture, PicksTheLargestVariantThatExists) {
    writeImage("a.png", 2, 2, 0xFFFFFFFF);
    writeImage("b.png", 2, 2, 0xFFFFFFFF);
    writeImage("b@2x.png", 4, 4, 0xFFFFFFFF);
    writeImage("c.png", 2, 2, 0xFFFFFFFF);
    writeImage("c@2x.png", 4, 4, 0xFFFFFFFF);
    writeImage("c@4x.png", 8, 8, 0xFFFFFFFF);
    writeImage("d.png", 2, 2, 0xFFFFFFFF);
    writeImage("d@4x.png", 8, 8, 0xFFFFFFFF);
    fs::create_directory(dir_ / "ui");
    writeImage("ui/e.png", 2, 2, 0xFFFFFFFF);
    writeImage("ui/e@2x.png", 4, 4, 0xFFFFFFFF);
    struct Case {
        const char* file;
        double scale;
        const char* chosen;
    };
    const Case cases[] = {
        {"a.png", 3.6, "a.png"},       {"b.png", 1.49, "b.png"},      {"b.png", 1.5, "b@2x.png"},
        {"b.png", 4, "b@2x.png"},      {"c.png", 1, "c.png"},         {"c.png", 1.92, "c@2x.png"},
        {"c.png", 2.99, "c@2x.png"},   {"c.png", 3, "c@4x.png"},      {"d.png", 2, "d.png"},
        {"d.png", 3.6, "d@4x.png"},    {"ui/e.png", 2, "ui/e@2x.png"}, {"gone.png", 3, "gone.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imageFileForScale(c.file, c.scale), c.chosen) << c.file << " at " << c.scale;

    EXPECT_EQ(fontFile(kSystemBoldFont), "systembold.ttf");
    EXPECT_EQ(fontFile("freshman"), "freshman.ttf");
}

TEST_F(RenderFixture, DrawsShapesImagesAndTextsWhereTheyBelong) {
    writeImage("blue.png", 20, 10, 0xFF0000FF);
    writeSheet("sheet.png", 10, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    bool fonts = copyFonts();

    // 540x960 letterboxes 320x480 at 1.6875 with 75 px bars above and below.
    const ContentMapping m = mapContent(kLetterbox, 540, 960);
    auto out = [&](double cx, double cy) {
        double px, py;
        m.toOutput(cx, cy, px, py);
        return std::pair<int, int>{static_cast<int>(px), static_cast<int>(py)};
    };

    Group scene, fading, overlay;
    newRect(&scene, 60, 60, 40, 30)->fill = {1, 0, 0, 1};
    // A group moved and stretched: its 10x10 rect lands at (100, 160), 20 wide.
    auto g = newGroup(&scene);
    g->x = 75;
    g->y = 135;
    g->xScale = 2;
    newRect(g.get(), 12.5, 25, 10, 10)->fill = {0, 1, 0, 1};
    // A 20x10 image turned a quarter: 10 wide and 20 high on screen.
    auto img = newImage(&scene, "blue.png", 0, 0);
    img->x = 200;
    img->y = 100;
    img->rotation = 90;
    newRect(&scene, 200, 95, 4, 4)->fill = {1, 1, 1, 1};  // above the turned image
    // Hidden objects draw nothing; what lies beyond the area shows.
    newRect(&scene, 60, 60, 10, 10)->visible = false;
    newRect(&scene, 160, -20, 320, 30)->fill = {1, 1, 1, 1};
    auto sprite = std::make_shared<Sprite>("sheet.png", 10, 10, 3);
    sprite->x = 250;
    sprite->y = 200;
    sprite->frame = 2;
    scene.insert(sprite);
    auto circle = newCircle(&scene, 160, 300, 20);
    circle->fill = {1, 1, 0, 1};
    auto text = newText(&scene, "Hi\nthere", 160, 400, kSystemBoldFont, 20);
    text->fill = {1, 1, 1, 1};
    // A layer drawn at half alpha, and the overlay above everything.
    newRect(&fading, 60, 250, 40, 40)->fill = {0, 1, 0, 1};
    newRect(&overlay, 250, 300, 20, 20)->fill = {0, 0, 1, 1};
    newRect(&scene, 250, 300, 20, 20)->fill = {1, 0, 0, 1};

    if (fonts) installTtfTextMeasurer();
    for (bool throughSdl : {false, true}) {
        SCOPED_TRACE(throughSdl ? "through an SDL renderer" : "into a surface");
        auto shot = throughSdl ? shootThroughSdl(kLetterbox, 540, 960, {{&scene, 1}, {&fading, 0.5}}, overlay)
                               : shoot(kLetterbox, 540, 960, {{&scene, 1}, {&fading, 0.5}}, overlay);
        ASSERT_NE(shot->s, nullptr);
        EXPECT_EQ(shot->s->w, 540);
        EXPECT_EQ(shot->s->h, 960);
        auto px = [&](double cx, double cy) {
            auto [x, y] = out(cx, cy);
            return shot->at(x, y);
        };

        EXPECT_EQ(px(60, 60), 0xFF0000u);
        EXPECT_EQ(px(78, 60), 0xFF0000u);
        EXPECT_EQ(px(82, 60), 0x000000u);
        EXPECT_EQ(px(100, 160), 0x00FF00u);
        EXPECT_EQ(px(108, 160), 0x00FF00u);  // stretched across
        EXPECT_EQ(px(100, 167), 0x000000u);  // not down
        EXPECT_EQ(px(200, 100), 0x0000FFu);
        EXPECT_EQ(px(200, 108), 0x0000FFu);
        EXPECT_EQ(px(208, 100), 0x000000u);
        EXPECT_EQ(px(200, 95), 0xFFFFFFu);
        EXPECT_EQ(px(250, 200), 0x00FF00u);  // the sheet's second frame
        EXPECT_EQ(px(160, 300), 0xFFFF00u);
        EXPECT_EQ(px(160 + 18, 300), 0xFFFF00u);
        EXPECT_EQ(px(160 + 15, 300 + 15), 0x000000u);
        Uint32 half = px(60, 250);
        EXPECT_EQ(half & 0xFF00FF, 0u);
        EXPECT_NEAR(static_cast<int>(half >> 8), 128, 2);
        EXPECT_EQ(px(250, 300), 0x0000FFu);

        // The white strip above the area is drawn in full; around it, the
        // (here black) backdrop.
        for (int x : {0, 270, 539}) {
            EXPECT_EQ(shot->at(x, 10), 0u);
            EXPECT_EQ(shot->at(x, 20), 0xFFFFFFu);
            EXPECT_EQ(shot->at(x, 60), 0xFFFFFFu);
            EXPECT_EQ(shot->at(x, 70), 0u);
            EXPECT_EQ(shot->at(x, 950), 0u);
        }

        if (fonts) {
            // Some of the text's pixels are lit, all of them inside its block.
            Rect box = text->bounds();
            auto [x0, y0] = out(box.xMin - 2, box.yMin - 2);
            auto [x1, y1] = out(box.xMax + 2, box.yMax + 2);
            int lit = 0, litOutside = 0;
            for (int y = y0 - 10; y < y1 + 10; ++y)
                for (int x = x0 - 10; x < x1 + 10; ++x) {
                    if (shot->at(x, y) == 0) continue;
                    bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                    (inside ? lit : litOutside)++;
                }
            EXPECT_GT(lit, 50);
            EXPECT_EQ(litOutside, 0);
        }
    }
}

TEST_F(RenderFixture, UsesTheVariantForTheOutputScale) {
    writeImage("pic.png", 10, 10, 0xFFFF0000);
    writeImage("pic@2x.png", 20, 20, 0xFF00FF00);
    writeImage("pic@4x.png", 40, 40, 0xFF0000FF);
    const ContentConfig small{20, 20, false};
    Group scene, overlay;
    auto img = newImage(&scene, "pic.png", 0, 0);  // its own size: the base file's 10x10
    img->x = 10;
    img->y = 10;
    struct Case {
        int size;
        Uint32 colour;
    };
    for (const Case& c : {Case{20, 0xFF0000}, Case{30, 0x00FF00}, Case{40, 0x00FF00}, Case{60, 0x0000FF}}) {
        auto shot = shoot(small, c.size, c.size, {{&scene, 1}}, overlay);
        ASSERT_NE(shot->s, nullptr);
        double k = c.size / 20.0;
        EXPECT_EQ(shot->at(static_cast<int>(13 * k), static_cast<int>(13 * k)), c.colour) << c.size;
        EXPECT_EQ(shot->at(static_cast<int>(16 * k), static_cast<int>(10 * k)), 0u) << c.size;
    }
}

TEST_F(RenderFixture, ClearsToTheBackdropWhatTheFirstOpaqueImageLeavesUncovered) {
    writeImage("wall.png", 4, 4, 0xFF00FF00);
    ContentConfig content = kLetterbox;
    content.backdrop = {0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1};
    constexpr Uint32 kBackdrop = 0x204060;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    auto at = [&](int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF; };
    {
        // 100x200 letterboxes 320x480 at 0.3125: 25 px above and below the area.
        Renderer r(s, content);
        Group whole, half, beyond, overlay;
        newImage(&whole, "wall.png", 320, 480)->x = 160;
        whole.children().back()->y = 240;
        newImage(&half, "wall.png", 320, 240)->x = 160;
        half.children().back()->y = 120;
        newImage(&beyond, "wall.png", 400, 760)->x = 160;  // past the area on every side
        beyond.children().back()->y = 240;

        SDL_FillRect(s, nullptr, 0xFFFFFFFF);  // whatever was there before
        r.draw({{&whole, 1}}, overlay);
        EXPECT_EQ(at(50, 100), 0x00FF00u);
        EXPECT_EQ(at(50, 10), kBackdrop);
        EXPECT_EQ(at(50, 190), kBackdrop);
        r.draw({{&half, 1}}, overlay);
        EXPECT_EQ(at(50, 60), 0x00FF00u);
        EXPECT_EQ(at(50, 150), kBackdrop);  // last frame's image is gone
        r.draw({{&whole, 0.5}}, overlay);
        EXPECT_NEAR(static_cast<int>(at(50, 100) >> 8 & 0xFF), (0xFF + 0x40) / 2, 2);  // over the backdrop
        r.draw({{&beyond, 1}}, overlay);
        for (int y : {0, 10, 100, 190, 199}) EXPECT_EQ(at(0, y), 0x00FF00u) << y;
        // A turned image goes through SDL's renderer: the clear still covers everything.
        half.children().back()->rotation = 10;
        r.draw({{&half, 1}}, overlay);
        std::fill_n(static_cast<Uint32*>(s->pixels), s->h * (s->pitch / 4), 0xFFFFFFFFu);
        r.draw({{&half, 1}}, overlay);
        EXPECT_EQ(at(50, 10), kBackdrop);
        EXPECT_EQ(at(50, 190), kBackdrop);
        // The turned image too is drawn beyond the area.
        beyond.children().back()->rotation = 1;
        r.draw({{&beyond, 1}}, overlay);
        EXPECT_EQ(at(50, 3), 0x00FF00u);
    }
    SDL_FreeSurface(s);
    // Through an SDL renderer, as a window draws.
    Group nothing, overlay;
    auto shot = shootThroughSdl(content, 100, 200, {{&nothing, 1}}, overlay);
    ASSERT_NE(shot->s, nullptr);
    EXPECT_EQ(shot->at(0, 0), kBackdrop);
    EXPECT_EQ(shot->at(99, 199), kBackdrop);
}

// A letterboxed launch at 1000x800: the content maps at 1.6 from x 244, and
// the launch view (-6.7..326.7 by 0..500, what a 2:3 window shows) is x 233
// to 767 of the window. Everything is cut at its edge but a rectangle that
// covers it, which is stretched to the window's edges; beyond it lies the
// margin, the backdrop's quieter tone with the view's shadow at its edge,
// and an opaque cover of the view hides what is below it there too. At an
// adaptive launch's own shape the launch view is the whole window.
TEST_F(RenderFixture, BeyondTheLaunchViewOnlyTheMarginAndWhatCoversItShow) {
    writeImage("red.png", 4, 4, 0xFFFF0000);
    writeImage("green.png", 4, 4, 0xFF00FF00);
    writeImage("white.png", 4, 4, 0xFFFFFFFF);
    const bool fonts = copyFonts();
    if (fonts) installTtfTextMeasurer();
    ContentConfig wide{.launchWidth = 1000, .launchHeight = 800, .backdrop = {1, 1, 1, 1}, .layoutHeight = 500,
                       .letterboxed = true};
    ContentConfig tall = kTall;
    tall.backdrop = {1, 1, 1, 1};
    constexpr Uint32 kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
    constexpr Uint32 kMargin = 0xCCCCCC;  // white's quieter tone

    auto image = [](Group& g, const char* file, double x, double y, double w, double h) {
        auto i = newImage(&g, file, w, h);
        i->x = x;
        i->y = y;
        return i;
    };
    // Cut at the view: parked, half out, turned and half out, a rectangle half out, a text sticking out.
    Group cut;
    image(cut, "red.png", -100, 100, 40, 40);
    image(cut, "green.png", -6, 200, 40, 40);
    image(cut, "red.png", -6, 400, 40, 40)->rotation = 45;
    newRect(&cut, 330, 300, 40, 40)->fill = {0, 0, 1, 1};
    auto text = newText(&cut, "Hello", -6, 30, kSystemBoldFont, 20);
    text->fill = {1, 0, 0, 1};
    // Covering: a dim layer, then an opaque background over it, then a tinted cover.
    Group dim, background, tinted;
    newRect(&dim, 160, 250, 400, 800)->fill = {0, 0, 0, 0.5f};
    newRect(&background, 160, 250, 400, 800)->fill = {0, 0, 0, 0.5f};
    image(background, "green.png", 160, 160, 400, 760);
    image(tinted, "white.png", 160, 160, 400, 760)->tint = {0, 0, 1, 1};
    Group parked, overlay;
    image(parked, "red.png", 328, 250, 20, 20);  // beyond the area, inside a 640x960 window

    for (bool throughSdl : {false, true}) {
        SCOPED_TRACE(throughSdl ? "through an SDL renderer" : "into a surface");
        auto shot = [&](const ContentConfig& c, int w, int h, std::vector<SceneManager::Layer> layers) {
            return throughSdl ? shootThroughSdl(c, w, h, layers, overlay) : shoot(c, w, h, layers, overlay);
        };
        const ContentMapping m = mapContent(wide, 1000, 800);
        auto px = [&](const Shot& s, double cx, double cy) {
            double x, y;
            m.toOutput(cx, cy, x, y);
            return s.at(static_cast<int>(x), static_cast<int>(y));
        };

        auto a = shot(wide, 1000, 800, {{&cut, 1}});
        EXPECT_EQ(px(*a, -100, 100), kMargin);
        EXPECT_EQ(a->at(0, 799), kMargin);
        EXPECT_EQ(a->at(999, 0), kMargin);
        EXPECT_EQ(px(*a, 0, 200), kGreen);
        EXPECT_EQ(a->at(233, 320), kGreen);  // the view's first column
        EXPECT_EQ(a->at(233, 640), kRed);
        EXPECT_NE(a->at(232, 320), kGreen);  // the margin's last: its shadow, darker than the margin
        EXPECT_LT(a->at(232, 320) & 0xFF, kMargin & 0xFF);
        EXPECT_EQ(px(*a, 310, 300), kBlue);
        EXPECT_NE(px(*a, 328, 300), kBlue);
        if (fonts) {
            // Moved inside the view, not the window: lit from x 233 on, none before.
            int first = -1;
            for (int x = 240; x < 400 && first < 0; ++x)
                for (int y = 0; y < 80; ++y)
                    if (a->at(x, y) != kWhite) {
                        first = x;
                        break;
                    }
            EXPECT_GE(first, 240);
            EXPECT_LT(first, 250);
        }

        // A dim layer dims the margin too.
        auto b = shot(wide, 1000, 800, {{&dim, 1}});
        EXPECT_NEAR(static_cast<int>(b->at(500, 400) & 0xFF), 0x80, 1);
        for (auto [x, y] : {std::pair{0, 0}, std::pair{999, 799}})
            EXPECT_NEAR(static_cast<int>(b->at(x, y) & 0xFF), 0xCC / 2, 1) << x << "," << y;

        auto c = shot(wide, 1000, 800, {{&background, 1}});
        EXPECT_EQ(px(*c, 320, 100), kGreen);  // the background, inside the view only
        EXPECT_EQ(px(*c, -60, 100), kMargin);  // beyond it the margin, not the dim under it
        EXPECT_EQ(c->at(0, 799), kMargin);
        auto t = shot(wide, 1000, 800, {{&tinted, 1}});
        EXPECT_EQ(px(*t, 100, 100), kBlue);  // the tinted cover, inside the view only
        EXPECT_EQ(px(*t, -100, 300), kMargin);

        // At the launch shape of an adaptive launch, the whole window is the view.
        auto d = shot(tall, 640, 960, {{&parked, 1}});
        EXPECT_EQ(d->at(static_cast<int>(330 * 1.92), static_cast<int>(250 * 1.92)), kRed);
        // At another shape it is the launch window's part, x 0 to 333.3 of
        // the content, centred: from x 233.3 of a 1000x800 window.
        auto e = shot(tall, 1000, 800, {{&parked, 1}});
        EXPECT_EQ(e->at(static_cast<int>(233.4 + 330 * 1.6), 400), kRed);
        EXPECT_NE(e->at(static_cast<int>(233.4 + 336 * 1.6), 400), kRed);
    }
}

TEST_F(RenderFixture, ButtonShowsItsTintedImageAndPressedImage) {
    writeImage("up.png", 4, 4, 0xFFFFFFFF);
    writeImage("down.png", 4, 4, 0xFFFFFF00);
    bool fonts = copyFonts();
    ButtonDef def;
    def.defaultFile = "up.png";
    def.overFile = "down.png";
    def.width = 100;
    def.height = 40;
    def.label = "Go";
    def.fontSize = 12;
    def.labelXOffset = 80;  // beside the button, on black
    def.labelColor = {1, 1, 1, 1};
    def.labelOverColor = {0, 0, 1, 1};
    def.emboss = true;
    Group scene, overlay;
    auto b = scene.insert(std::make_shared<Button>(def));
    b->x = 100;
    b->y = 100;
    b->tint = {0, 0, 1, 1};

    auto labelColours = [&](const Shot& s) {
        std::set<Uint32> seen;
        for (int y = 85; y < 115; ++y)
            for (int x = 165; x < 195; ++x) seen.insert(s.at(x, y));
        return seen;
    };
    const ContentConfig free{320, 500};  // at 320x500: a unit is a pixel
    auto idle = shoot(free, 320, 500, {{&scene, 1}}, overlay);
    ASSERT_NE(idle->s, nullptr);
    EXPECT_EQ(idle->at(100, 100), 0x0000FFu);  // white image tinted blue
    EXPECT_EQ(idle->at(100 + 48, 100 + 18), 0x0000FFu);
    EXPECT_EQ(idle->at(100 + 52, 100), 0u);
    b->pressed = true;
    auto pressed = shoot(free, 320, 500, {{&scene, 1}}, overlay);
    EXPECT_EQ(pressed->at(100, 100), 0x000000u);  // yellow tinted blue has no blue
    if (fonts) {
        EXPECT_TRUE(labelColours(*idle).count(0xFFFFFF));
        EXPECT_FALSE(labelColours(*pressed).count(0xFFFFFF));
        EXPECT_TRUE(labelColours(*pressed).count(0x0000FF));
    }
    // A disabled button never shows its pressed image.
    b->enabled = false;
    auto disabled = shoot(free, 320, 500, {{&scene, 1}}, overlay);
    EXPECT_EQ(disabled->at(100, 100), 0x0000FFu);
}

// The columns and rows of a shot that hold lit pixels: {first, last}, or
// {-1, -1} when none does.
struct Lit {
    int x0 = -1, x1 = -1, y0 = -1, y1 = -1;
    bool operator==(const Lit&) const = default;
};

TEST_F(RenderFixture, TextsThatStickOutAreDrawnInsideTheOutput) {
    if (!copyFonts()) GTEST_SKIP() << "no DejaVu font";
    installTtfTextMeasurer();
    Group scene, overlay;
    auto text = newText(&scene, "Hello there\nsecond line", 0, 0, kSystemBoldFont, 20);
    text->fill = {1, 0, 0, 1};  // dark enough to have no shadow
    const TextMetrics size = measureText(kSystemBoldFont, 20, text->text);
    auto lit = [&](double x, double y) {
        text->x = x;
        text->y = y;
        auto shot = shoot(kLetterbox, 320, 480, {{&scene, 1}}, overlay);
        Lit l;
        for (int py = 0; py < 480; ++py)
            for (int px = 0; px < 320; ++px) {
                if (!shot->at(px, py)) continue;
                if (l.x0 < 0 || px < l.x0) l.x0 = px;
                l.x1 = std::max(l.x1, px);
                if (l.y0 < 0) l.y0 = py;
                l.y1 = py;
            }
        return l;
    };
    const double w = size.width, h = size.height;
    // Flush with the top-left corner, then sticking out there by up to half its size.
    const Lit flush = lit(w / 2, h / 2);
    ASSERT_NE(flush.x0, -1);
    EXPECT_EQ(lit(0, h / 2), flush);
    EXPECT_EQ(lit(w / 2, 0), flush);
    EXPECT_EQ(lit(w / 2 - 0.45 * w, h / 2 - 0.45 * h), flush);
    // The same at the bottom-right corner.
    const Lit far = lit(320 - w / 2, 480 - h / 2);
    EXPECT_EQ(lit(320 - w / 2 + 0.3 * w, 480 - h / 2 + 0.3 * h), far);
    // A text on its way out goes on moving out, and is gone once wholly outside.
    Lit leaving = lit(w / 2 - 0.8 * w, 240);
    EXPECT_EQ(leaving.x0, 0);
    EXPECT_LT(leaving.x1, flush.x1 - w / 4);
    EXPECT_GT(leaving.x1, 0);
    EXPECT_EQ(lit(-w / 2 - 1, 240).x0, -1);
    // Inside, it stays where it is; the object keeps the position it was given.
    const Lit middle = lit(160, 240), nextToIt = lit(161, 240);
    EXPECT_EQ(middle.x0, nextToIt.x0 - 1);
    EXPECT_EQ(text->x, 161);
}

// Only a label centred on its button shrinks to fit it ("Don't show
// again"); one beside its button, as the main menu's, keeps its size.
TEST_F(RenderFixture, ALabelWiderThanItsButtonIsDrawnAtTheLargestSizeThatFits) {
    if (!copyFonts()) GTEST_SKIP() << "no DejaVu font";
    installTtfTextMeasurer();
    auto litColumns = [](const Shot& shot) {
        std::pair<int, int> cols{-1, -1};
        for (int x = 0; x < shot.s->w; ++x)
            for (int y = 0; y < shot.s->h; ++y)
                if (shot.at(x, y)) {
                    if (cols.first < 0) cols.first = x;
                    cols.second = x;
                    break;
                }
        return cols;
    };
    struct Case {
        const char* label;
        double xOffset;
    };
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        const int w = static_cast<int>(320 * scale), h = static_cast<int>(480 * scale);
        for (const Case& c : {Case{"Don't show again", 0}, Case{"Go", 0}, Case{"Don't show again", 40}}) {
            SCOPED_TRACE(testing::Message() << c.label << " at " << c.xOffset);
            ButtonDef def;
            def.defaultFile = "none.png";
            def.width = 60;
            def.height = 20;
            def.label = c.label;
            def.fontSize = 14;
            def.labelColor = {1, 0, 0, 1};
            def.labelXOffset = c.xOffset;
            Group withButton, withText, overlay;
            withButton.insert(std::make_shared<Button>(def))->x = 120;
            withButton.children().back()->y = 240;
            newText(&withText, c.label, 120 + c.xOffset, 240, kSystemBoldFont, 14)->fill = {1, 0, 0, 1};
            auto button = litColumns(*shoot(kLetterbox, w, h, {{&withButton, 1}}, overlay));
            auto text = litColumns(*shoot(kLetterbox, w, h, {{&withText, 1}}, overlay));
            ASSERT_NE(button.first, -1);
            bool wide = measureText(kSystemBoldFont, 14, c.label).width > 60;
            if (!wide || c.xOffset != 0) {
                EXPECT_EQ(button, text);  // a label that fits, or lies beside, keeps its size
                continue;
            }
            EXPECT_GE(button.first, (120 - 30) * scale);
            EXPECT_LE(button.second, (120 + 30) * scale);
            EXPECT_GT(button.second - button.first, 0.85 * 60 * scale);  // the largest that fits, not any
        }
    }
}

TEST_F(RenderFixture, MissingFilesDrawNothing) {
    Group scene, overlay;
    newImage(&scene, "nothing.png", 50, 50)->x = 100;
    newText(&scene, "no font", 100, 100, "nofont", 20)->fill = {1, 1, 1, 1};
    newText(&scene, "no font either", 100, 200, kSystemBoldFont, 20)->fill = {1, 1, 1, 1};
    auto sprite = std::make_shared<Sprite>("nosheet.png", 10, 10, 3);
    scene.insert(sprite);
    ButtonDef def;
    def.defaultFile = "none.png";
    def.label = "x";
    def.fontSize = 10;
    scene.insert(std::make_shared<Button>(def))->x = 10;
    auto shot = shoot(kLetterbox, 320, 480, {{&scene, 1}}, overlay);
    ASSERT_NE(shot->s, nullptr);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 320; x += 7) ASSERT_EQ(shot->at(x, y), 0u) << x << "," << y;

    // Measuring with a missing font falls back to the estimate.
    installTtfTextMeasurer();
    TextMetrics t = measureText("nofont", 10, "abc\nd");
    EXPECT_NEAR(t.width, 18, 1e-9);
    EXPECT_NEAR(t.height, 24, 1e-9);
    EXPECT_FALSE(renderToPng(kLetterbox, 320, 480, {}, overlay, (dir_ / "no/such/dir.png").string()));
}

TEST_F(RenderFixture, MeasuresWithTheFontFiles) {
    if (!copyFonts()) GTEST_SKIP() << "no DejaVu font";
    installTtfTextMeasurer();
    TextMetrics one = measureText(kSystemBoldFont, 20, "Hello");
    TextMetrics two = measureText(kSystemBoldFont, 20, "Hello\nHi");
    TextMetrics big = measureText("freshman", 40, "Hello");
    EXPECT_GT(one.width, 30);
    EXPECT_LT(one.width, 90);
    EXPECT_DOUBLE_EQ(two.width, one.width);
    EXPECT_GT(two.height, 1.8 * one.height);
    EXPECT_NEAR(big.width, 2 * one.width, 3);
    // A trailing space belongs to the line.
    EXPECT_GT(measureText(kSystemBoldFont, 20, "Hello ").width, one.width);
}

TEST_F(RenderFixture, TextLinesGoWhenUnused) {
    if (!copyFonts()) GTEST_SKIP() << "no DejaVu font";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    {
        Renderer r(s, kLetterbox);
        Group scene, empty, overlay;
        auto counter = newText(&scene, "0", 160, 240, kSystemBoldFont, 20);
        for (int i = 0; i < 300; ++i) {  // a counter that changes every frame
            counter->text = std::to_string(i);
            r.draw({{&scene, 1}}, overlay);
        }
        EXPECT_LT(r.cachedTextures(), 2u * 200);
        for (int i = 0; i < 200; ++i) r.draw({{&empty, 1}}, overlay);
        EXPECT_EQ(r.cachedTextures(), 0u);
    }
    SDL_FreeSurface(s);
}

// A cover hides what is below it only where the image drawn is opaque: an
// opaque file whose "@2x" variant has transparent pixels hides nothing where
// the variant is drawn.
TEST_F(RenderFixture, OnlyTheVariantDrawnTellsWhetherAnImageCovers) {
    writeImage("cover.png", 8, 8, 0xFF102030);
    writeImage("cover@2x.png", 16, 16, 0x80102030);
    Group scene, overlay;
    auto below = newRect(&scene, 20, 20, 10, 10);
    auto top = newImage(&scene, "cover.png", 30, 30);
    top->x = top->y = 20;
    for (auto [size, hidden] : {std::pair{40, true}, std::pair{80, false}}) {  // scales 1 and 2
        SCOPED_TRACE(size);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        {
            Renderer r(s, ContentConfig{40, 40});
            const std::uint64_t before = r.walk({{&scene, 1}}, overlay);
            below->fill = {1, 0, 0, 1};
            EXPECT_EQ(r.walk({{&scene, 1}}, overlay) == before, hidden);
            below->fill = {0, 0, 0, 1};
        }
        SDL_FreeSurface(s);
    }
}

// The renderer's cache: an image is loaded once and stays; a text line, a
// prepared pixel block and a font go once no drawn frame has used them for
// 120 drawn frames; what a frame still uses stays, the same object.
TEST_F(RenderFixture, TheCacheKeepsImagesAndLetsGoOfWhatDrawnFramesNoLongerUse) {
    if (!copyFonts()) GTEST_SKIP() << "no DejaVu font";
    writeImage("pic.png", 4, 4, 0xFFFF0000);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(sw, nullptr);
    {
        TextureCache cache(sw, true);
        const CachedImage* image = cache.image("pic.png", 0);
        ASSERT_TRUE(image && image->texture && image->pixels);
        EXPECT_TRUE(image->opaque);
        EXPECT_EQ(image->baseWidth, 4);
        EXPECT_EQ(cache.image("pic.png", 0), image);
        const DrawTexture* kept = cache.textLine(kSystemBoldFont, 20, "kept");
        const DrawTexture* gone = cache.textLine(kSystemBoldFont, 20, "gone");
        ASSERT_TRUE(kept && kept->texture && gone && gone->texture);
        EXPECT_NE(kept->id, gone->id);
        EXPECT_FALSE(kept->opaque);
        const PreparedPixels* block = cache.prepared(*image, {0, 0, 4, 4}, 8, 8, {255, 255, 255, 255});
        ASSERT_TRUE(block && block->pixels);
        EXPECT_EQ(cache.prepared(*image, {0, 0, 4, 4}, 8, 8, {255, 255, 255, 255}), block);
        EXPECT_EQ(cache.size(), 4u);
        // Missing files are remembered as such, and hold nothing.
        EXPECT_EQ(cache.textLine("nofont", 20, "x"), nullptr);
        const CachedImage* none = cache.image("none.png", 0);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->texture, nullptr);

        for (std::uint64_t i = 0; i < TextureCache::kUnusedFrames + TextureCache::kSweepEvery; ++i) {
            EXPECT_EQ(cache.textLine(kSystemBoldFont, 20, "kept"), kept) << i;  // in use: the same raster
            cache.endFrame();
        }
        EXPECT_EQ(cache.size(), 2u);  // the image and the line in use
        EXPECT_EQ(cache.image("pic.png", 0), image);
        EXPECT_NE(cache.textLine(kSystemBoldFont, 20, "gone"), nullptr);  // made again when asked for
        EXPECT_EQ(cache.size(), 3u);
    }
    SDL_DestroyRenderer(sw);
    SDL_FreeSurface(s);
}

// The window on SDL's dummy video driver, fed with pushed events.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        window_ = std::make_unique<Window>(WindowSize{640, 960}, [](int, int) { return kTall; }, "render");
    }
    std::vector<Runtime::InputEvent> pump(bool* open = nullptr) {
        std::vector<Runtime::InputEvent> got;
        bool o = window_->pump([&](Runtime::InputEvent e) { got.push_back(std::move(e)); });
        if (open) *open = o;
        return got;
    }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.repeat = repeat;
        return e;
    }
    std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, MouseAndFingersAreTheTouchInContentUnits) {
    pump();  // whatever the window's opening produced
    EXPECT_NEAR(window_->renderer().mapping().scale, 1.92, 1e-9);
    push(mouse(SDL_MOUSEMOTION, 10, 10));  // no button: nothing
    push(mouse(SDL_MOUSEBUTTONDOWN, 192, 96));
    push(mouse(SDL_MOUSEMOTION, 384, 960));
    push(mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
    push(mouse(SDL_MOUSEBUTTONUP, 635, 0));                        // in the bar on the right
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    push(f);
    f.tfinger.fingerId = 8;  // a second finger is ignored
    push(f);
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.25f;
    push(f);

    auto got = pump();
    struct Want {
        TouchPhase phase;
        double x, y;
    };
    const Want want[] = {{TouchPhase::Began, 100, 50},
                         {TouchPhase::Moved, 200, 500},
                         {TouchPhase::Ended, 635 / 1.92, 0},
                         {TouchPhase::Began, 320 / 1.92, 250},
                         {TouchPhase::Ended, 160 / 1.92, 250}};
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        auto* t = std::get_if<TouchEvent>(&got[i]);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->phase, want[i].phase) << i;
        EXPECT_NEAR(t->x, want[i].x, 1e-4) << i;
        EXPECT_NEAR(t->y, want[i].y, 1e-4) << i;
    }

    // Losing the focus mid-touch cancels it; its late end is dropped.
    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(lost);
    push(mouse(SDL_MOUSEBUTTONUP, 10, 10));
    got = pump();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::get<TouchEvent>(got[1]).phase, TouchPhase::Cancelled);
}

TEST_F(WindowTest, KeysSystemEventsAndClosing) {
    pump();
    push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true));  // repeats are dropped
    push(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    push(key(SDL_KEYUP, SDL_SCANCODE_AC_BACK));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_A));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    push(e);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    push(e);
    bool open = false;
    auto got = pump(&open);
    EXPECT_TRUE(open);
    std::vector<std::pair<std::string, int>> keys;
    std::vector<std::string> system;
    for (auto& ev : got) {
        if (auto* k = std::get_if<KeyEvent>(&ev)) keys.emplace_back(k->keyName, static_cast<int>(k->phase));
        if (auto* s = std::get_if<SystemEvent>(&ev)) system.push_back(s->name + "/" + s->type);
    }
    const int down = static_cast<int>(KeyPhase::Down), up = static_cast<int>(KeyPhase::Up);
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, int>>{
                        {"back", down}, {"back", up}, {"back", up}, {"a", down}, {"return", down}}));
    EXPECT_EQ(system, (std::vector<std::string>{"system/applicationSuspend", "system/applicationResume"}));

    e.type = SDL_QUIT;
    push(e);
    pump(&open);
    EXPECT_FALSE(open);
    EXPECT_FALSE(window_->pump([](Runtime::InputEvent) {}));  // and stays closed
}

TEST_F(WindowTest, ArrowKeysComeByTheirNamesAndRepeatsAreDropped) {
    pump();
    push(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true));
    push(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true));
    std::vector<std::pair<std::string, KeyPhase>> keys;
    for (auto& ev : pump())
        if (auto* k = std::get_if<KeyEvent>(&ev)) keys.emplace_back(k->keyName, k->phase);
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, KeyPhase>>{{"left", KeyPhase::Down},
                                                                  {"left", KeyPhase::Up},
                                                                  {"right", KeyPhase::Down},
                                                                  {"up", KeyPhase::Down},
                                                                  {"down", KeyPhase::Down}}));
}

TEST_F(WindowTest, ResizingRemapsTheContent) {
    pump();
    SDL_SetWindowSize(window_->sdlWindow(), 1000, 800);
    pump();
    Group scene, overlay;
    window_->present({{&scene, 1}}, overlay);
    const ContentMapping& m = window_->renderer().mapping();
    // Another shape than at launch: the launch view (333.3 units wide) centred.
    EXPECT_NEAR(m.scale, 1.6, 1e-9);
    EXPECT_NEAR(m.offsetX, (1000 - 1600 / 3.0) / 2, 1e-9);
    push(mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(std::lround(m.offsetX + 160)), 400));
    auto got = pump();
    ASSERT_EQ(got.size(), 1u);
    auto& t = std::get<TouchEvent>(got[0]);
    EXPECT_NEAR(t.x, 100, 0.5);
    EXPECT_NEAR(t.y, 250, 1e-9);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(WindowTest, PresentsOnlyWhenThePictureChangesOrTheWindowAsks) {
    pump();
    Group scene, overlay;
    auto block = newRect(&scene, 80, 150, 30, 30);
    const std::vector<SceneManager::Layer> layers{{&scene, 1}};
    EXPECT_TRUE(window_->present(layers, overlay));  // the first frame
    EXPECT_FALSE(window_->present(layers, overlay));
    block->x = 81;
    EXPECT_TRUE(window_->present(layers, overlay));
    EXPECT_FALSE(window_->present(layers, overlay));

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(e);
    pump();
    EXPECT_TRUE(window_->present(layers, overlay));  // what was shown may be lost
    EXPECT_FALSE(window_->present(layers, overlay));

    SDL_SetWindowSize(window_->sdlWindow(), 1000, 800);
    pump();
    EXPECT_TRUE(window_->present(layers, overlay));
    EXPECT_FALSE(window_->present(layers, overlay));
}

TEST_F(WindowTest, WaitsForTheDueTimeOrTakesTheInputThatArrives) {
    pump();
    VirtualClock past;
    past.set(1000);
    int got = 0;
    auto sink = [&](Runtime::InputEvent) { ++got; };
    EXPECT_TRUE(window_->waitUntil(past, 500, sink));  // already due: no wait at all
    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    SteadyClock clock;
    EXPECT_TRUE(window_->waitUntil(clock, clock.nowMs() + 5, sink));
    EXPECT_EQ(got, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window_->waitUntil(clock, clock.nowMs() + 1000, sink));  // closing ends the wait
}

}  // namespace
}  // namespace engine

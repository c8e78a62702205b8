// The windowed loop's two timing rules, on a virtual clock: the picture's
// signature, which decides whether a frame is drawn, and the beat that
// spaces the frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/clock.h"
#include "engine/picture.h"
#include "engine/ui.h"
#include "support.h"

namespace engine {
namespace {

// The two pictures have different names, so a press has something to change; no label is set,
// which leaves the label case free to add one.
ButtonDef playDef() {
    ButtonDef d;
    d.defaultFile = "play.png";
    d.overFile = "playover.png";
    d.width = 100;
    d.height = 50;
    return d;
}

// One object of each kind, in a group, in one layer, and one in the overlay.
struct Stage {
    // Members are initialised in the order they stand: both root groups come first because the
    // initialisers below take their addresses. `layers` holds a plain pointer to `scene`, so a
    // copied Stage would still point into the one it was copied from; the tests build a new one
    // instead.
    Group scene, overlay;
    std::shared_ptr<Group> group = newGroup(&scene);
    std::shared_ptr<Image> image = newImage(group.get(), "bg.png", 400, 760);
    std::shared_ptr<RectShape> rect = newRect(group.get(), 10, 20, 30, 40);
    std::shared_ptr<Circle> circle = newCircle(group.get(), 50, 60, 7);
    std::shared_ptr<Text> text = newText(group.get(), "Moves: ", 60, 10, "freshman", 25);
    std::shared_ptr<Sprite> sprite = group->insert(std::make_shared<Sprite>("boom.png", 40, 40, 8));
    std::shared_ptr<Button> button = newButton(group.get(), playDef(), 100, 170);
    std::shared_ptr<Image> title = newImage(&overlay, "title.png", 300, 200);
    std::vector<SceneManager::Layer> layers{{&scene, 1}};
    int width = 640, height = 960;

    // Worked out anew from the current fields at each call, so a test can change a field directly
    // and ask again.
    std::uint64_t signature() const { return pictureSignature(layers, overlay, width, height); }
};

// Each case gets a Stage of its own, so one change cannot hide or cause the effect of another.
TEST(PictureSignature, ChangesWithEveryDrawnFieldAndOnlyWithThem) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
    };
    // The changes are spread over the kinds of object and over both roots: the scales and one
    // alpha are tried on the overlay's title, the rest mostly inside the scene's group. The
    // group's move alters no field of its children, and the drawing order case inserts again the
    // image that was inserted first, so only the order differs.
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
        {"image file", [](Stage& s) { s.image->file = "bg2.png"; }},
        {"image size", [](Stage& s) { s.image->width = 320; }},
        {"rect size", [](Stage& s) { s.rect->height = 41; }},
        {"radius", [](Stage& s) { s.circle->radius = 8; }},
        {"text", [](Stage& s) { s.text->text = "Moves: 1"; }},
        {"font", [](Stage& s) { s.text->font = kSystemBoldFont; }},
        {"font size", [](Stage& s) { s.text->size = 26; }},
        {"sprite frame", [](Stage& s) { s.sprite->frame = 2; }},
        {"button pressed", [](Stage& s) { s.button->pressed = true; }},
        {"button label", [](Stage& s) { s.button->def.label = "Play"; }},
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
        // Asked twice with no change between, so a signature that differs from call to call fails
        // here and does not pass the check below by accident.
        EXPECT_EQ(s.signature(), before);  // an unchanged frame keeps it
        c.change(s);
        EXPECT_NE(s.signature(), before);
    }

    // What draws nothing does not count.
    struct Undrawn {
        const char* what;
        // `setUp` makes the thing undrawn, which may itself alter the signature; `change` then
        // alters what is already undrawn, and only that step must leave the signature alone.
        std::function<void(Stage&)> setUp, change;
    };
    // Stands outside the loop because the last case's lambdas capture it by reference and a
    // Stage's layer points to it: it must outlive them.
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
        // Taken after `setUp`, so hiding the object is not counted as the change under test.
        const std::uint64_t before = s.signature();
        c.change(s);
        EXPECT_EQ(s.signature(), before);
    }
}

TEST(FrameBeat, KeepsItsRateAndRestartsAfterAStall) {
    // A period of 10 with the beat starting at 0. Each call moves the beat on by 10 from the last
    // beat, not from the time given: at 11 the answer is 20, not 21.
    FrameBeat beat(10, 0);
    EXPECT_DOUBLE_EQ(beat.next(0.2), 10);
    EXPECT_DOUBLE_EQ(beat.next(11), 20);    // a late frame does not move the beat
    EXPECT_DOUBLE_EQ(beat.next(20.4), 30);
    // The beat due is 40 and the time 45, only 5 behind, so the 40 stands although it is past; the
    // next call still gives 50, and the rate is made up.
    EXPECT_DOUBLE_EQ(beat.next(45), 40);    // up to a period behind: the next runs at once
    EXPECT_DOUBLE_EQ(beat.next(45.1), 50);
    // The beat due would be 60, which is 240 behind. Keeping it would run a burst of late frames,
    // so the beat is set from the present: 300 + 10.
    EXPECT_DOUBLE_EQ(beat.next(300), 310);  // a stall: the beat starts again
    EXPECT_DOUBLE_EQ(beat.next(310), 320);
}

}  // namespace
}  // namespace engine

namespace {

using testing_support::TempDir;

// How many of `frames` frames changed the picture.
int changedFrames(quadrivo::Session& s, int frames) {
    auto& rt = s.rt();
    // The picture before the first step is the baseline, so `frames` steps give exactly `frames`
    // comparisons. The size is the same in each call, as it is part of the signature.
    std::uint64_t last = engine::pictureSignature(rt.scenes().layers(), rt.overlay(), 640, 960);
    int changed = 0;
    for (int i = 0; i < frames; ++i) {
        s.step();
        // The layers are fetched again after the step, since a step may change them.
        std::uint64_t now = engine::pictureSignature(rt.scenes().layers(), rt.overlay(), 640, 960);
        changed += now != last;
        // Each frame is compared with the one just before it, not with the first: a picture that
        // changes and then changes back counts twice.
        last = now;
    }
    return changed;
}

TEST(PictureAtRest, TheMenuPulsesAndALevelRests) {
    TempDir docs, temp;
    // Written before the session is made, so the game finds it from its start.
    testing_support::writeFile(docs / "swipefile.txt", "1");  // the swipe tutorial was dismissed
    quadrivo::Session s(testing_support::optionsFor(docs, temp));
    s.wait(12000);
    ASSERT_EQ(s.sceneName(), "mainmenu");
    // All 120 must differ from the frame before; a single repeated picture fails.
    EXPECT_EQ(changedFrames(s, 120), 120);  // the title's pulse

    s.tap(100, 170);
    s.wait(3000);
    s.tap(40, 30);
    s.wait(6000);
    // Stops here if the taps led elsewhere: another scene at rest would also give 0 below and
    // prove nothing about the level.
    ASSERT_EQ(s.sceneName(), "level1");
    EXPECT_EQ(changedFrames(s, 600), 0);
}

}  // namespace

// Watching the blocks of whatever level is on screen, and a seeded monkey
// that plays a level with random touches, swipes, button taps and back keys.
//
// FieldWatch checks, after every frame, that neither block has left the
// field inside the frame or gone into a wall: a block may press into a
// wall by the physics' contact depth, no more, and a block built inside a
// wall may only come out of it, never go deeper. Between two frames the
// block's path is followed in small steps, so a block that crossed a whole
// wall within one frame is caught too. A wall that jumps (a moving
// obstacle) is judged afresh from where it lands.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/ui.h"
#include "level_support.h"

namespace monkey {

struct Box {
    double left, top, right, bottom;
};

inline Box boxOf(const engine::DisplayObject& o) {
    const engine::Rect r = o.bounds();
    return {r.xMin, r.yMin, r.xMax, r.yMax};
}

// A wall of a level's row, and a block centred at (x, y).
inline Box boxOf(const quadrivo::WallRect& w) {
    return {w.centreX - w.width / 2, w.centreY - w.height / 2, w.centreX + w.width / 2, w.centreY + w.height / 2};
}
inline Box blockAt(double x, double y) { return {x - 10, y - 10, x + 10, y + 10}; }

// How far box a lies inside box b: the smaller of the two overlaps, 0 or
// less when they are apart or only touch.
inline double depth(const Box& a, const Box& b) {
    const double ox = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double oy = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return std::min(ox, oy);
}

class FieldWatch {
public:
    // How far a block may press into a wall it rests or slides against.
    static constexpr double kContactDepth = 0.5;
    // The longest step along a block's path between two frames.
    static constexpr double kPathStep = 0.5;

    explicit FieldWatch(quadrivo::Session& s) : s_(s) {}

    // Checks the frame just run. Returns the first fault seen, or "".
    std::string check() {
        engine::Scene* scene = s_.rt().scenes().current();
        engine::DisplayObject* blue = scene ? scene->view().find("rect") : nullptr;
        engine::DisplayObject* red = scene ? scene->view().find("rect2") : nullptr;
        if (!blue || !red) {
            scene_ = nullptr;
            return "";
        }
        if (scene != scene_ || blue != blocks_[0].object || red != blocks_[1].object) begin(*scene, *blue, *red);
        std::string fault;
        for (Wall& w : walls_) {
            const Box now = boxOf(*w.object);
            w.jumped = now.left != w.box.left || now.top != w.box.top || now.right != w.box.right ||
                       now.bottom != w.box.bottom;
            w.box = now;
        }
        for (Block& b : blocks_) {
            if (fault.empty()) fault = follow(b);
            b.x = b.object->x;
            b.y = b.object->y;
            for (std::size_t i = 0; i < walls_.size(); ++i) {
                const double d = std::max(kContactDepth, depth(blockAt(b.x, b.y), walls_[i].box));
                b.allowed[i] = walls_[i].jumped ? d : std::min(b.allowed[i], d);
            }
        }
        ++frames_;
        return fault;
    }

    // The blocks were put somewhere by hand: the next check starts from
    // there, as from a new start.
    void jumped() { scene_ = nullptr; }

    // The deepest a block has pressed into a wall it did not start inside.
    double deepestContact() const { return deepest_; }
    long frames() const { return frames_; }

private:
    struct Wall {
        std::string name;
        engine::DisplayObject* object;
        Box box;
        bool jumped = false;
    };
    struct Block {
        engine::DisplayObject* object = nullptr;
        double x = 0, y = 0;
        std::vector<double> allowed;  // per wall: how deep the block may lie inside it
    };

    void begin(engine::Scene& scene, engine::DisplayObject& blue, engine::DisplayObject& red) {
        scene_ = &scene;
        walls_.clear();
        for (const char* prefix : {"wall", "mover"}) {
            for (int i = 1;; ++i) {
                const std::string name = prefix + std::to_string(i);
                engine::DisplayObject* o = scene.view().find(name);
                if (!o) break;
                walls_.push_back({name, o, boxOf(*o)});
            }
        }
        field_ = fieldInside();
        blocks_[0].object = &blue;
        blocks_[1].object = &red;
        for (Block& b : blocks_) {
            b.x = b.object->x;
            b.y = b.object->y;
            b.allowed.clear();
            for (const Wall& w : walls_) b.allowed.push_back(std::max(kContactDepth, depth(blockAt(b.x, b.y), w.box)));
        }
    }

    // The inside of the frame: the inner faces of the four walls that run
    // along the outer edges of all the walls, the longest on each side.
    Box fieldInside() const {
        if (walls_.empty()) return {-1e9, -1e9, 1e9, 1e9};
        Box outer = walls_.front().box;
        for (const Wall& w : walls_) {
            outer = {std::min(outer.left, w.box.left), std::min(outer.top, w.box.top),
                     std::max(outer.right, w.box.right), std::max(outer.bottom, w.box.bottom)};
        }
        Box inside = outer;
        double longest[4] = {0, 0, 0, 0};
        for (const Wall& w : walls_) {
            const Box& b = w.box;
            const double h = b.bottom - b.top, wd = b.right - b.left;
            if (b.left == outer.left && h > longest[0]) longest[0] = h, inside.left = b.right;
            if (b.right == outer.right && h > longest[1]) longest[1] = h, inside.right = b.left;
            if (b.top == outer.top && wd > longest[2]) longest[2] = wd, inside.top = b.bottom;
            if (b.bottom == outer.bottom && wd > longest[3]) longest[3] = wd, inside.bottom = b.top;
        }
        return inside;
    }

    // Walks the block from where the last frame left it to where it is now.
    std::string follow(Block& b) {
        const double x1 = b.object->x, y1 = b.object->y;
        if (!std::isfinite(x1) || !std::isfinite(y1)) return where(b, "has no finite position", x1, y1);
        if (x1 < field_.left || x1 > field_.right || y1 < field_.top || y1 > field_.bottom)
            return where(b, "left the field", x1, y1);
        const double dist = std::hypot(x1 - b.x, y1 - b.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(dist / kPathStep)));
        const Box swept{std::min(b.x, x1) - 10, std::min(b.y, y1) - 10, std::max(b.x, x1) + 10,
                        std::max(b.y, y1) + 10};
        for (std::size_t i = 0; i < walls_.size(); ++i) {
            const Wall& w = walls_[i];
            if (w.jumped) continue;
            // How deep plain contacts press, for the report.
            if (b.allowed[i] == kContactDepth) deepest_ = std::max(deepest_, depth(blockAt(x1, y1), w.box));
            if (depth(swept, w.box) <= b.allowed[i]) continue;
            for (int k = 1; k <= steps; ++k) {
                const double t = static_cast<double>(k) / steps;
                const double x = b.x + (x1 - b.x) * t, y = b.y + (y1 - b.y) * t;
                const double d = depth(blockAt(x, y), w.box);
                if (d > b.allowed[i]) {
                    std::ostringstream o;
                    o << "went " << d << " into " << w.name << " (allowed " << b.allowed[i] << ")";
                    return where(b, o.str(), x, y);
                }
            }
        }
        return "";
    }

    std::string where(const Block& b, const std::string& what, double x, double y) const {
        std::ostringstream o;
        o << s_.sceneName() << " at " << s_.now() << " ms: " << b.object->name << " " << what << " at (" << x
          << ", " << y << "), coming from (" << b.x << ", " << b.y << ")";
        return o.str();
    }

    quadrivo::Session& s_;
    engine::Scene* scene_ = nullptr;
    std::vector<Wall> walls_;
    Box field_{};
    Block blocks_[2];
    double deepest_ = 0;
    long frames_ = 0;
};

// What a monkey run did, and the first fault it met ("" for none).
struct Report {
    long frames = 0;
    int swipes = 0, taps = 0, buttonTaps = 0, backKeys = 0, wins = 0, reentries = 0;
    double deepestContact = 0;
    std::string fault;
};

// Plays level `level` for `virtualMs` with random input from `seed`: swipes
// of any length and direction, held for a few frames, taps anywhere, taps on
// whichever buttons are on screen, back keys and pauses, and now and then a
// quick win (the blocks put side by side and pushed together). A level left
// for a scene that does not come back to it by itself (the level select, the
// main menu, another level) is entered again. Any level number with a row
// will do. Stops at the first fault.
inline Report run(int level, std::uint32_t seed, double virtualMs) {
    level_support::LevelGame g;
    quadrivo::Session& s = g.s();
    const std::string home = "level" + std::to_string(level);
    g.enter(home);
    FieldWatch watch(s);
    Report r;
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
    auto frame = [&] {
        s.step();
        if (r.fault.empty()) r.fault = watch.check();
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n && r.fault.empty(); ++i) frame();
    };
    auto touchFor = [&](double x1, double y1, double x2, double y2, int held) {
        s.touch(engine::TouchPhase::Began, x1, y1);
        frame();
        for (int i = 1; i < held; ++i) {
            const double t = static_cast<double>(i) / held;
            s.touch(engine::TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
            frame();
        }
        s.touch(engine::TouchPhase::Ended, x2, y2);
        frame();
    };
    const double end = s.now() + virtualMs;
    bool wasWon = false;
    while (s.now() < end && r.fault.empty()) {
        const std::string scene = s.sceneName();
        const bool ours = scene == home || scene == home + "replay";
        if (!ours && !s.rt().scenes().transitioning()) {
            // Back into the level, built anew, as the level select and its
            // loading screen would do; another level left behind is removed.
            s.rt().scenes().remove(home);
            s.goTo(home);
            if (scene.rfind("level", 0) == 0) s.rt().scenes().remove(scene);
            ++r.reentries;
            wasWon = false;
            continue;
        }
        const bool isWon = g.state("pausebtnval") == 2;
        if (isWon && !wasWon) ++r.wins;
        wasWon = isWon;

        const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
        if (pick < 55) {
            // A swipe, mostly from inside the field, now and then one that
            // starts or ends on the top bar or off the content area.
            const double x1 = uniform(-10, 330), y1 = uniform(chance(90) ? 60 : -10, 510);
            const double len = uniform(0, 250), angle = uniform(0, 2 * 3.14159265358979);
            touchFor(x1, y1, x1 + len * std::cos(angle), y1 + len * std::sin(angle),
                     std::uniform_int_distribution<int>(1, 12)(rng));
            ++r.swipes;
        } else if (pick < 65) {
            const double x = uniform(0, 320), y = uniform(0, 500);
            touchFor(x, y, x, y, 1);
            ++r.taps;
        } else if (pick < 75) {
            std::vector<engine::Button*> buttons;
            if (engine::Scene* cur = s.rt().scenes().current()) {
                cur->view().forEach([&](engine::DisplayObject& o) {
                    if (o.kind() == engine::Kind::Button && o.effectivelyVisible())
                        buttons.push_back(static_cast<engine::Button*>(&o));
                });
            }
            if (!buttons.empty()) {
                engine::Button* b = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng)];
                const engine::Rect box = b->bounds();
                const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
                touchFor(x, y, x, y, std::uniform_int_distribution<int>(1, 4)(rng));
                ++r.buttonTaps;
            }
        } else if (pick < 76 && !isWon && ours && scene == home) {
            // Now and then the blocks are put side by side and pushed
            // together, so that the win and the results screen get their
            // share of the random taps too.
            if (const auto at = g.openStrip()) {
                auto& blue = g.obj("rect");
                auto& red = g.obj("rect2");
                blue.x = at->x;
                blue.y = at->y;
                red.x = at->x + 40;
                red.y = at->y;
                watch.jumped();
                touchFor(100, 250, 200, 250, 1);
            }
        } else if (pick < 80) {
            s.keyPhase("back", engine::KeyPhase::Down);
            frame();
            s.keyPhase("back", engine::KeyPhase::Up);
            frame();
            ++r.backKeys;
        } else {
            frames(std::uniform_int_distribution<int>(1, chance(20) ? 120 : 20)(rng));
        }
    }
    r.frames = watch.frames();
    r.deepestContact = watch.deepestContact();
    return r;
}

}  // namespace monkey

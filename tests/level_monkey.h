// A small seeded monkey for the level scene: random swipes, presses of
// whatever button is on screen, taps anywhere, the back key, pauses of
// random length and, now and then, the two blocks put together so that the
// level is won and its results (and closing screen) run. The same seed
// plays the same session again; each action says what it did, for traces.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "level_support.h"

namespace level_monkey {

class Monkey {
public:
    Monkey(level_support::LevelGame& g, std::uint32_t seed) : g_(g), rng_(seed) {}

    // One action and the frames it takes; returns what it did.
    std::string act() {
        const int roll = pick(0, 99);
        std::string what;
        if (roll < 35) {
            what = swipe();
        } else if (roll < 55) {
            what = pressAButton();
        } else if (roll < 63) {
            const double x = pick(0, 320), y = pick(0, 480);
            g_.s().tap(x, y);
            what = "tap " + num(x) + " " + num(y);
        } else if (roll < 70) {
            g_.s().key("back");
            what = "back key";
        } else if (roll < 75) {
            what = putBlocksTogether();
        } else {
            const double ms = pick(100, 3000);
            g_.s().wait(ms);
            what = "wait " + num(ms);
        }
        g_.s().wait(pick(0, 400));
        return what;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    static std::string num(double v) { return std::to_string(static_cast<int>(v)); }

    std::string swipe() {
        const double x = pick(30, 290), y = pick(120, 380), len = pick(40, 150);
        double dx = 0, dy = 0;
        switch (pick(0, 3)) {
            case 0: dx = len; break;
            case 1: dx = -len; break;
            case 2: dy = len; break;
            default: dy = -len; break;
        }
        g_.s().swipe(x, y, x + dx, y + dy);
        return "swipe " + num(x) + " " + num(y) + " by " + num(dx) + " " + num(dy);
    }

    // A press at the centre of a button that would take it now.
    std::string pressAButton() {
        engine::Scene* scene = g_.s().rt().scenes().current();
        if (!scene) return "no scene";
        std::vector<engine::Button*> live;
        scene->view().forEach([&](engine::DisplayObject& o) {
            if (o.kind() != engine::Kind::Button) return;
            auto& b = static_cast<engine::Button&>(o);
            if (b.enabled && b.effectivelyVisible()) live.push_back(&b);
        });
        if (live.empty()) return "no button";
        engine::Button* b = live[pick(0, static_cast<int>(live.size()) - 1)];
        const std::string name = b->name;
        g_.s().tap(b->x, b->y);  // the button may be gone once the tap has run
        return "press " + name;
    }

    // The red block laid half over the blue one: they meet at the next step.
    std::string putBlocksTogether() {
        engine::Scene* scene = g_.s().rt().scenes().current();
        if (!scene) return "no scene";
        auto* blue = scene->view().find("rect");
        auto* red = scene->view().find("rect2");
        if (!blue || !red || !blue->visible) return "no blocks";
        red->x = blue->x + 10;
        red->y = blue->y;
        g_.s().step();
        return "blocks together";
    }

    level_support::LevelGame& g_;
    std::mt19937 rng_;
};

}  // namespace level_monkey

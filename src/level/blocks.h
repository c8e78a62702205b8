// What the level scene shares with the main menu's animations: the blocks
// and the walls as they look, the body of a block and the explosion where
// the blocks meet.
#pragma once

#include <memory>

#include "engine/core/display.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace quadrivo {

// The blue and the red block, each 20 by 20, and the walls of a maze.
inline constexpr double kBlockSize = 20;
inline constexpr engine::Color kBlueBlock{0, 0, 0.7f, 1};
inline constexpr engine::Color kRedBlock{1, 0, 0, 1};
inline constexpr engine::Color kWallFill{0.06f, 0.1f, 0.4f, 1};

// A block's body: dynamic, no bounce, no damping, fixed rotation, asleep.
inline engine::BodyDef blockBodyDef(double density, double friction) {
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.density = density;
    def.friction = friction;
    def.bounce = 0;
    def.linearDamping = 0;
    def.fixedRotation = true;
    def.awake = false;
    return def;
}

// The explosion: seven 80 by 80 frames of explosion.png played once over
// 850 ms as "explosions", built hidden at (100, 100).
inline std::shared_ptr<engine::Sprite> newExplosion(engine::Group& into) {
    auto explosion = std::make_shared<engine::Sprite>("explosion.png", 80, 80, 7);
    explosion->name = "explosion";
    explosion->setSequence("explosions", 1, 7, 850, 1);
    explosion->x = 100;
    explosion->y = 100;
    explosion->visible = false;
    into.insertObject(explosion);
    return explosion;
}

// How long the explosion shows from each start: the caller hides it again
// then, a little before its last frame would end.
inline constexpr double kExplosionHideMs = 790;

// Shows the explosion at the blue block and plays it from its first frame;
// the caller hides it again kExplosionHideMs later.
inline void startExplosion(engine::Runtime& rt, const std::shared_ptr<engine::Sprite>& explosion,
                           const engine::DisplayObject& at) {
    explosion->x = at.x;
    explosion->y = at.y;
    explosion->visible = true;
    explosion->play(rt.now());
    rt.animate(explosion);
}

}  // namespace quadrivo

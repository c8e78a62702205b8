// Rigid-body physics on Box2D 2.4, in content units outside and metres inside.
// A body is bound to a display object: after every step the object takes the
// body's position, and an object moved by code or a tween since the last step
// takes its body along (a jump, at once).
//
// Positions are the objects' x and y, that is in their parent's space: the
// bodies of one world belong to objects of one untransformed group (a
// scene's group).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

class b2Body;

namespace engine {

enum class BodyType { Static, Dynamic };

struct BodyDef {
    BodyType type = BodyType::Static;
    double density = 1;   // kg per square metre
    double friction = 0;  // handed over as given; see PhysicsWorld for how contacts combine it
    double bounce = 0;
    double linearDamping = 0;
    bool fixedRotation = false;
    bool awake = true;    // false: created asleep, and still until woken
    // A dynamic body so heavy that nothing moves it: it takes part in no
    // contact with static or other heavy bodies and keeps no velocity. It is
    // dynamic whatever `type` says, turns not, and weighs at least
    // PhysicsWorld::kHeavyDensity.
    bool heavy = false;
};

class PhysicsWorld;

class Body {
public:
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    // The bound object; null once it has been destroyed.
    DisplayObject* object() const;
    void applyLinearImpulse(double ix, double iy);  // newton-seconds, at the centre; wakes the body
    // Moves the body (and its object) to a centre in content units at once,
    // keeping its velocity; wakes it and every body it now overlaps.
    void setPosition(double x, double y);
    double x() const;  // centre, content units
    double y() const;
    double vx() const;  // content units per second
    double vy() const;
    bool awake() const;
    void setAwake(bool awake);
    // An inactive body takes no part in the simulation and keeps its state.
    void setActive(bool active);
    bool active() const;
    bool heavy() const { return heavy_; }

private:
    friend class PhysicsWorld;
    Body() = default;
    void jumpTo(double x, double y);
    // After a static or heavy body's jump: moves every ordinary dynamic body
    // it landed on out to free space (see physics.cpp).
    void pushOutLandedOn(float jumpX, float jumpY);
    void syncFromObject();
    void syncToObject();

    b2Body* body_ = nullptr;
    std::weak_ptr<DisplayObject> object_;
    // The object's position when it was last synced, and the body's position
    // (in metres, as Box2D holds it) at that moment: an unmoved body never
    // rewrites its object, so exact positions stay exact.
    double syncedX_ = 0, syncedY_ = 0;
    float syncedBodyX_ = 0, syncedBodyY_ = 0, syncedAngle_ = 0;
    bool heavy_ = false;
};

class PhysicsWorld : public World {
public:
    // Scale between content units and metres. 30 units per metre: a 20-unit
    // block of density 10000 weighs 4444 kg, and an impulse of 128000 sends
    // it off at 864 units per second.
    static constexpr double kUnitsPerMetre = 30;
    static constexpr double kHeavyDensity = 1e19;
    // step() cuts its time into substeps of at most this length, two to a
    // frame of 1/60 s. Box2D moves a body at most 2 m per substep, so the
    // fastest a body can go is 2 m * 120 / s = 240 m/s = 7200 units per
    // second, twice the speed of a block pushed by four stacked moves; a
    // faster body is slowed to that speed.
    static constexpr double kMaxSubstepSeconds = 1.0 / 120;
    static constexpr double kMaxSpeed = 2 * kUnitsPerMetre / kMaxSubstepSeconds;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A rectangle body of the object's drawn size, at its centre and turned
    // as it is. The world owns the body; it lives until removed or until the
    // world ends, and it ends by itself at the next step once its object is
    // destroyed. Null for a null object.
    Body* addBody(const ObjectPtr& object, const BodyDef& def);
    // Removes a body of this world; anything else is ignored. A contact it
    // was in reports "ended".
    void removeBody(Body* body);

    // Advances by dt seconds. Contacts that begin or end during the step are
    // queued and delivered after it, so no handler runs inside Box2D.
    void step(double dtSeconds) override;
    // Delivers the queued reports to `collisions`, in order. A handler may
    // remove bodies or handlers and hide or destroy objects; a report whose
    // object has been destroyed by then is dropped.
    void deliverCollisions() override;

    // Collision reports with their phase, in the order they happened.
    HandlerList<CollisionEvent> collisions;

    std::size_t bodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The scene's physics world (zero gravity), started on the first call; the
// runtime steps it with the scene's other world business.
PhysicsWorld& startPhysics(Scene& scene);
// The scene's physics world; null before startPhysics.
PhysicsWorld* physicsOf(Scene& scene);

}  // namespace engine

// Rigid-body physics on Box2D 2.4, in content units outside and metres inside.
// A body is bound to a display object: after every step the object takes the
// body's position, and an object moved by code or a tween since the last step
// takes its body along (a jump, at once).
#pragma once

#include <memory>
#include <vector>

#include "display.h"
#include "handle.h"
#include "input.h"

namespace engine {

enum class BodyType { Static, Dynamic };

struct BodyDef {
    BodyType type = BodyType::Static;
    double density = 1;   // kg per square metre
    double friction = 0;  // handed over as given; see PhysicsWorld for how contacts combine it
    double bounce = 0;
    double linearDamping = 0;
    bool fixedRotation = false;
    bool awake = true;    // false: created asleep
    // A dynamic body so heavy that nothing moves it: it takes part in no
    // contact with static or other heavy bodies and keeps no velocity.
    bool heavy = false;
};

class PhysicsWorld;

class Body {
public:
    DisplayObject* object() const;
    void applyLinearImpulse(double ix, double iy);  // newton-seconds, at the centre
    // Moves the body (and its object) to a centre in content units at once.
    void setPosition(double x, double y);
    double x() const;
    double y() const;
    double vx() const;  // content units per second
    double vy() const;
    bool awake() const;
    void setAwake(bool awake);
    void setActive(bool active);

private:
    friend class PhysicsWorld;
    struct Impl;
    explicit Body(Impl* impl) : impl_(impl) {}
    Impl* impl_;
};

class PhysicsWorld {
public:
    // Scale between content units and metres. 30 units per metre: a 20-unit
    // block of density 10000 weighs 4444 kg, and an impulse of 128000 sends
    // it off at 864 units per second.
    static constexpr double kUnitsPerMetre = 30;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A rectangle body of the object's content size, at its centre. The world
    // owns the body; it lives until removed or until the world ends, and it
    // ends by itself when its object is destroyed.
    Body* addBody(const ObjectPtr& object, const BodyDef& def);
    void removeBody(Body* body);

    // Advances by dt seconds. Contacts that begin or end during the step are
    // queued and delivered after it, so no handler runs inside Box2D.
    void step(double dtSeconds);
    void deliverCollisions();

    // Collision reports with their phase, in the order they happened.
    HandlerList<CollisionEvent> collisions;

    std::size_t bodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

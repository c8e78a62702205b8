// The physics world on Box2D 2.4.
//
// Units: content units outside, metres inside, kUnitsPerMetre apart.
// Densities (kg/m^2), impulses (N s) and frictions pass through unscaled.
//
// Friction: the frictions handed over are often negative (walls -100, heavy
// bodies -1e17, blocks -1e18), meant as "no friction at all". Box2D mixes the
// two frictions of a contact as sqrt(a * b), which would turn two negatives
// into a huge positive friction (sqrt(1e18 * 100) = 1e10) and a negative and
// a positive one into NaN. So each fixture gets its friction clamped to
// [0, kMaxFriction]: a contact's friction is then the geometric mean of the
// clamped values, which is 0 whenever either side is 0 or negative, so no
// contact with a wall, an obstacle or a block of the game ever slows a slide,
// and it is always finite.
//
// Skin: Box2D keeps polygons apart by their skin (b2_polygonRadius, 0.3
// units) and lets resting contacts settle a little inside it, which would
// leave a visible gap of about 0.45 units between touching boxes. Every box
// is made smaller by the skin on each side, so that its surface with the skin
// is the drawn edge: resting boxes then sit within about 0.15 units of their
// drawn positions, slightly overlapping rather than apart, and two touching
// blocks pass a closed bounding-box test. The density is scaled up by the
// area lost, so a body weighs what its drawn box does.
//
// Resting contacts: Box2D stops a body that strikes a box about 0.45 units
// inside it (its time-of-impact target) and lets a resting body settle up to
// its slop, 0.15 units, into what it rests on. A box sunk that way snags on
// the corner of any neighbouring box whose face lies in line with the face
// it rests on, or up to the slop beyond it (the rounded skins meet there),
// so a frictionless slide along a wall made of several boxes would stop
// dead at a joint, and a gap of a hundredth of a unit beside a wall would be
// shut. So after every substep each awake moving box that lies less than
// kMaxPushOut inside a static or heavy box is put back out, to kRestGap off
// its face: resting boxes then sit at their drawn edges, their skins clear
// of every face in line, and slide on as the drawn boxes would. A box that
// lies deeper (one placed inside a wall) is left to Box2D to push out; a
// box pressed from both sides along an axis, or that a push would put
// deeper into another box, stays as Box2D left it. Only axis-aligned boxes
// are treated so, and never two moving bodies. A box that reaches less than
// about 0.45 units across a sliding box's path is slipped past: the skins
// keep the two cores apart, so neither the time-of-impact pass nor Box2D's
// contacts stop the slide, and the push-out then sets the box aside by that
// sliver. The mazes' tightest steps (a hundredth or a tenth of a unit) are
// meant to be passed so; stopping at them would open short cuts through
// several of them.
//
// Sleep: a body created asleep is not simulated, and its contacts with
// static bodies are not even evaluated, until an impulse, a jump or a
// moving body wakes it; only then does Box2D push a block out of a wall it
// was placed in.
//
// Tunnelling: Box2D sweeps dynamic bodies against static ones only, unless a
// body is a bullet. Every ordinary dynamic body is a bullet, so blocks that
// meet each other or a heavy obstacle head-on are caught at the moment of
// impact however fast they go. Each step is cut into substeps of at most
// 1/120 s (two to a frame), which lifts Box2D's speed cap (2 m per substep)
// to kMaxSpeed, well above anything stacked moves give.
//
// Heavy bodies: dynamic with at least kHeavyDensity and fixed rotation.
// Collision filtering keeps them out of every contact with static and other
// heavy bodies: an obstacle that jumps into a wall or onto another obstacle
// stays where it was put instead of being shoved out by the solver. Before
// and after every substep their velocity is cleared and their position put
// back where the last jump (or their creation) left it: a block's hit leaves
// a velocity far below anything visible, but such crumbs would add up into a
// drift, and Box2D's time-of-impact pass treats every body but the two it is
// solving as immovable, so a block striking a heavy body while another block
// touches it can shove the heavy body by the skin's width. So only a jump
// ever moves a heavy body.
//
// Jumps onto blocks: a static or heavy body that jumps (moved by code) onto
// an ordinary dynamic body would leave the overlap to the solver, which
// pushes the lighter body out along the axis of least penetration whatever
// lies beyond: a block between an obstacle's centre and a wall that the
// obstacle nearly touches is pushed into that wall and stays wedged there,
// half inside it. So the jump itself moves each body it landed on (deeper
// than the skin) out of it, to the nearest place, along one axis or both,
// where the body's drawn box overlaps no static or heavy body (one it was
// already in, no deeper than it was); other dynamic bodies bar no way (the
// solver pushes them on in turn and reports their meeting). Ties go the way
// the obstacle jumped. A body with no such place nearby is left to the
// solver. The moved body keeps its velocity and is put against the
// obstacle, inside its skin by the slop, so that the contact is made and
// reported like any other; the resting push-out then sets it at the drawn
// edge.
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr double kMetresPerUnit = 1.0 / PhysicsWorld::kUnitsPerMetre;
constexpr double kMaxFriction = 1e6;  // keeps sqrt(a * b) finite in float
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kMaxSubsteps = 120;  // one second of substeps in one call at most
// Resting contacts (see the top of this file), in metres: how deep a moving
// box may lie in a static or heavy one and still be put back out, and how
// far off the face it is put.
constexpr float kMaxPushOut = 4 * b2_linearSlop;  // 0.6 units
constexpr float kRestGap = 0.002f / PhysicsWorld::kUnitsPerMetre;

// Collision categories: ordinary dynamic bodies meet everything; static and
// heavy bodies meet ordinary dynamic bodies only.
constexpr std::uint16_t kMovingBit = 0x1;
constexpr std::uint16_t kStaticBit = 0x2;
constexpr std::uint16_t kHeavyBit = 0x4;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// An overlap no deeper than the skin is a resting contact: the solver's.
constexpr float kPushSlop = b2_polygonRadius;

// A drawn box in metres: a fixture's bounds, skin included, which for an
// unturned box is the drawn rectangle.
struct Box {
    float x0, y0, x1, y1;

    float centre(int axis) const { return axis == 0 ? 0.5f * (x0 + x1) : 0.5f * (y0 + y1); }
    void move(int axis, float by) {
        (axis == 0 ? x0 : y0) += by;
        (axis == 0 ? x1 : y1) += by;
    }
};

Box boxOf(const b2Fixture* f, const b2Transform& xf) {
    b2AABB a;
    f->GetShape()->ComputeAABB(&a, xf, 0);
    return {a.lowerBound.x, a.lowerBound.y, a.upperBound.x, a.upperBound.y};
}

// A body's drawn box, optionally shifted: the bounds of its fixtures' boxes.
Box boxOf(const b2Body* b, b2Vec2 shift = b2Vec2(0, 0)) {
    Box r{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        const Box a = boxOf(f, b->GetTransform());
        r.x0 = std::min(r.x0, a.x0);
        r.y0 = std::min(r.y0, a.y0);
        r.x1 = std::max(r.x1, a.x1);
        r.y1 = std::max(r.y1, a.y1);
    }
    return {r.x0 + shift.x, r.y0 + shift.y, r.x1 + shift.x, r.y1 + shift.y};
}

// How far two boxes overlap along x and along y; 0 or less along an axis
// where they are apart or only touch.
b2Vec2 overlaps(const Box& a, const Box& b) {
    return {std::min(a.x1, b.x1) - std::max(a.x0, b.x0), std::min(a.y1, b.y1) - std::max(a.y0, b.y0)};
}

// How deep two boxes overlap: the smaller of the two overlaps; 0 or less
// when they are apart or only touch.
float depth(const Box& a, const Box& b) {
    const b2Vec2 o = overlaps(a, b);
    return std::min(o.x, o.y);
}

// Every body whose fixtures' bounds meet the box.
std::vector<b2Body*> bodiesAround(b2World* world, const Box& box) {
    struct Collect : b2QueryCallback {
        std::vector<b2Body*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (std::find(found.begin(), found.end(), f->GetBody()) == found.end()) found.push_back(f->GetBody());
            return true;
        }
    } collect;
    b2AABB a;
    a.lowerBound.Set(box.x0, box.y0);
    a.upperBound.Set(box.x1, box.y1);
    world->QueryAABB(&collect, a);
    return collect.found;
}

Body* bodyOf(b2Body* b) { return reinterpret_cast<Body*>(b->GetUserData().pointer); }
Body* bodyOf(b2Fixture* f) { return bodyOf(f->GetBody()); }

// Static and heavy bodies: what a jump may land on a block, and what the
// block may not be pushed into.
bool immovable(b2Body* b) {
    if (b->GetType() == b2_staticBody) return true;
    Body* body = bodyOf(b);
    return body && body->heavy();
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener {
    b2World world{b2Vec2(0, 0)};
    std::vector<std::unique_ptr<Body>> bodies;  // in order of creation

    struct Report {
        const char* phase;
        std::weak_ptr<DisplayObject> a, b;
    };
    std::vector<Report> pending;
    bool delivering = false;

    Impl() { world.SetContactListener(this); }
    ~Impl() override { world.SetContactListener(nullptr); }

    // Box2D calls these inside its step (and when a touching body is removed
    // or switched off): they only queue.
    void BeginContact(b2Contact* c) override { queue("began", c); }
    void EndContact(b2Contact* c) override { queue("ended", c); }

    void queue(const char* phase, b2Contact* c) {
        Body* a = bodyOf(c->GetFixtureA());
        Body* b = bodyOf(c->GetFixtureB());
        if (!a || !b || a->object_.expired() || b->object_.expired()) return;
        pending.push_back({phase, a->object_, b->object_});
    }

    // Heavy bodies keep no velocity and stay where they were put.
    void holdHeavyBodies() {
        for (auto& b : bodies) {
            if (!b->heavy_) continue;
            b2Body* hb = b->body_;
            hb->SetLinearVelocity(b2Vec2(0, 0));
            hb->SetAngularVelocity(0);
            if (hb->GetPosition().x != b->syncedBodyX_ || hb->GetPosition().y != b->syncedBodyY_)
                hb->SetTransform(b2Vec2(b->syncedBodyX_, b->syncedBodyY_), hb->GetAngle());
        }
    }

    // Puts every awake moving box that lies a little way into a static or
    // heavy box back out of it (see the top of this file).
    void pushOutOfShallowContacts() {
        for (auto& b : bodies) {
            b2Body* body = b->body_;
            if (b->heavy_ || body->GetType() != b2_dynamicBody || !body->IsAwake() || !body->IsEnabled()) continue;
            pushOut(body);
        }
    }

    static bool axisAligned(const b2Body* body) {
        return std::abs(std::sin(2 * body->GetAngle())) < 1e-6f;
    }

    void pushOut(b2Body* body) {
        b2Fixture* f = body->GetFixtureList();
        if (!f || f->GetNext() || f->GetShape()->GetType() != b2Shape::e_polygon || !axisAligned(body)) return;
        struct Wall {
            Box box;
            float depth;    // the smaller overlap: how deep the body lies in it
            float tangent;  // the larger overlap: how much of a face they share
        };
        // The static and heavy boxes near the body, and how far it lies in each.
        std::vector<Wall> walls;
        const Box start = boxOf(f, body->GetTransform());
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            b2Body* other = ce->other;
            const bool wall = other->GetType() == b2_staticBody || bodyOf(other->GetFixtureList())->heavy_;
            if (!wall || !ce->contact->IsEnabled()) continue;
            b2Fixture* of = ce->contact->GetFixtureA() == f ? ce->contact->GetFixtureB() : ce->contact->GetFixtureA();
            if (!axisAligned(other)) return;
            const Box ob = boxOf(of, other->GetTransform());
            const b2Vec2 o = overlaps(start, ob);
            walls.push_back({ob, std::min(o.x, o.y), std::max(o.x, o.y)});
            if (std::min(o.x, o.y) > kMaxPushOut) return;  // deep inside: Box2D's to push out
        }
        // The faces shared most widely first: the box a body rests on comes
        // before the corner of one in line with it.
        std::sort(walls.begin(), walls.end(), [](const Wall& a, const Wall& c) { return a.tangent > c.tangent; });
        Box box = start;
        float pushed[2][2] = {{0, 0}, {0, 0}};  // [axis][towards +]
        for (const Wall& w : walls) {
            const b2Vec2 o = overlaps(box, w.box);
            if (o.x <= 0 || o.y <= 0) continue;
            const int axis = o.x < o.y ? 0 : 1;
            const float depth = std::min(o.x, o.y) + kRestGap;
            const bool plus = box.centre(axis) > w.box.centre(axis);
            if (pushed[axis][!plus] > 0) return;  // pressed from both sides
            pushed[axis][plus] += depth;
            box.move(axis, plus ? depth : -depth);
        }
        const b2Vec2 shift(box.x0 - start.x0, box.y0 - start.y0);
        if (shift.x == 0 && shift.y == 0) return;
        // No box may end up deeper in anything than it was.
        for (const Wall& w : walls) {
            const b2Vec2 o = overlaps(box, w.box);
            if (o.x > 0 && o.y > 0 && std::min(o.x, o.y) > std::max(w.depth, 0.0f)) return;
        }
        body->SetTransform(body->GetPosition() + shift, body->GetAngle());
    }

    void destroy(std::size_t i) {
        world.DestroyBody(bodies[i]->body_);
        bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(i));
    }
};

// ---- Body ----

DisplayObject* Body::object() const { return object_.lock().get(); }

void Body::applyLinearImpulse(double ix, double iy) {
    if (!std::isfinite(ix) || !std::isfinite(iy)) return;
    body_->ApplyLinearImpulseToCenter(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)), true);
}

void Body::setPosition(double x, double y) { jumpTo(x, y); }

double Body::x() const {
    b2Vec2 p = body_->GetPosition();
    return p.x == syncedBodyX_ ? syncedX_ : p.x * PhysicsWorld::kUnitsPerMetre;
}

double Body::y() const {
    b2Vec2 p = body_->GetPosition();
    return p.y == syncedBodyY_ ? syncedY_ : p.y * PhysicsWorld::kUnitsPerMetre;
}

double Body::vx() const { return body_->GetLinearVelocity().x * PhysicsWorld::kUnitsPerMetre; }
double Body::vy() const { return body_->GetLinearVelocity().y * PhysicsWorld::kUnitsPerMetre; }
bool Body::awake() const { return body_->IsAwake(); }
void Body::setAwake(bool awake) { body_->SetAwake(awake); }
void Body::setActive(bool active) { body_->SetEnabled(active); }
bool Body::active() const { return body_->IsEnabled(); }

void Body::jumpTo(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (auto o = object_.lock()) {
        o->x = x;
        o->y = y;
    }
    const b2Vec2 from = body_->GetPosition();
    body_->SetTransform(b2Vec2(static_cast<float>(x * kMetresPerUnit), static_cast<float>(y * kMetresPerUnit)),
                        body_->GetAngle());
    syncedX_ = x;
    syncedY_ = y;
    syncedBodyX_ = body_->GetPosition().x;
    syncedBodyY_ = body_->GetPosition().y;
    if (!body_->IsEnabled()) return;

    // Box2D does not wake anything on a jump: wake the body and every body
    // whose box it now overlaps (skins included, so touching counts).
    body_->SetAwake(true);
    struct Waker : b2QueryCallback {
        b2Body* self;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* ob = other->GetBody();
            if (ob == self || ob->IsAwake()) return true;
            for (b2Fixture* f = self->GetFixtureList(); f; f = f->GetNext()) {
                if (b2TestOverlap(f->GetShape(), 0, other->GetShape(), 0, self->GetTransform(),
                                  ob->GetTransform())) {
                    ob->SetAwake(true);
                    break;
                }
            }
            return true;
        }
    } waker;
    waker.self = body_;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        body_->GetWorld()->QueryAABB(&waker, f->GetAABB(0));

    if (immovable(body_)) {
        const b2Vec2 to = body_->GetPosition();
        pushOutLandedOn(to.x - from.x, to.y - from.y);
    }
}

void Body::pushOutLandedOn(float jumpX, float jumpY) {
    b2World* world = body_->GetWorld();
    const Box self = boxOf(body_);
    for (b2Body* other : bodiesAround(world, self)) {
        Body* landedOn = bodyOf(other);
        if (other == body_ || !landedOn || immovable(other) || !other->IsEnabled()) continue;
        const Box box = boxOf(other);
        if (depth(self, box) <= kPushSlop) continue;

        // Walls the body was in already (a block created inside one) bar
        // its way only where it would go deeper into them.
        std::vector<std::pair<b2Body*, float>> already;
        for (b2Body* b : bodiesAround(world, box))
            if (b != body_ && b != other && immovable(b) && depth(boxOf(b), box) > kPushSlop)
                already.push_back({b, depth(boxOf(b), box)});
        auto allowedDepth = [&](b2Body* b) {
            for (const auto& [in, d] : already)
                if (in == b) return d + kPushSlop;
            return kPushSlop;
        };

        // Against the obstacle on each side, and at each corner, as deep in
        // its skin as the solver lets resting bodies sink (b2_linearSlop):
        // there the contact is made and reported, whereas exactly edge to
        // edge it may fall a rounding short of touching.
        const float left = self.x0 - box.x1 + b2_linearSlop, right = self.x1 - box.x0 - b2_linearSlop;
        const float up = self.y0 - box.y1 + b2_linearSlop, down = self.y1 - box.y0 - b2_linearSlop;
        const b2Vec2 candidates[] = {{left, 0},  {right, 0},  {0, up},      {0, down},
                                     {left, up}, {left, down}, {right, up}, {right, down}};
        const float jumpLength = std::hypot(jumpX, jumpY);
        const b2Vec2* best = nullptr;
        float bestCost = 0, bestAlong = 0;
        for (const b2Vec2& d : candidates) {
            const Box moved = boxOf(other, d);
            bool free = true;
            for (b2Body* b : bodiesAround(world, moved)) {
                if (b == other || b == body_ || !immovable(b)) continue;
                if (depth(boxOf(b), moved) > allowedDepth(b)) {
                    free = false;
                    break;
                }
            }
            if (!free) continue;
            const float cost = d.Length();
            const float along = jumpLength > 0 && cost > 0 ? (d.x * jumpX + d.y * jumpY) / (cost * jumpLength) : 0;
            const bool nearer = !best || cost < bestCost - b2_linearSlop;
            const bool asNear = best && std::abs(cost - bestCost) <= b2_linearSlop;
            if (nearer || (asNear && along > bestAlong)) {
                best = &d;
                bestCost = cost;
                bestAlong = along;
            }
        }
        if (!best) continue;  // boxed in: the solver does what it can
        const b2Vec2 p = other->GetPosition();
        landedOn->jumpTo((p.x + best->x) * PhysicsWorld::kUnitsPerMetre, (p.y + best->y) * PhysicsWorld::kUnitsPerMetre);
    }
}

void Body::syncFromObject() {
    auto o = object_.lock();
    if (o && (o->x != syncedX_ || o->y != syncedY_)) jumpTo(o->x, o->y);
}

void Body::syncToObject() {
    auto o = object_.lock();
    if (!o || !body_->IsEnabled()) return;
    b2Vec2 p = body_->GetPosition();
    if (p.x != syncedBodyX_ || p.y != syncedBodyY_) {
        syncedBodyX_ = p.x;
        syncedBodyY_ = p.y;
        o->x = syncedX_ = p.x * PhysicsWorld::kUnitsPerMetre;
        o->y = syncedY_ = p.y * PhysicsWorld::kUnitsPerMetre;
    }
    float angle = body_->GetAngle();
    if (angle != syncedAngle_) {
        syncedAngle_ = angle;
        o->rotation = angle * 180.0 / std::numbers::pi;
    }
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Body* PhysicsWorld::addBody(const ObjectPtr& object, const BodyDef& def) {
    if (!object) return nullptr;
    const bool heavy = def.heavy;
    const bool dynamic = heavy || def.type == BodyType::Dynamic;

    b2BodyDef bd;
    bd.type = dynamic ? b2_dynamicBody : b2_staticBody;
    bd.position.Set(static_cast<float>(finiteOr(object->x, 0) * kMetresPerUnit),
                    static_cast<float>(finiteOr(object->y, 0) * kMetresPerUnit));
    bd.angle = static_cast<float>(finiteOr(object->rotation, 0) * std::numbers::pi / 180.0);
    bd.awake = def.awake;
    bd.fixedRotation = heavy || def.fixedRotation;
    bd.bullet = dynamic && !heavy;
    bd.linearDamping = static_cast<float>(std::max(0.0, finiteOr(def.linearDamping, 0)));

    // The drawn box less the skin on every side (see the top of this file).
    const double drawnW = std::abs(finiteOr(object->contentWidth() * object->xScale, 0)) * kMetresPerUnit;
    const double drawnH = std::abs(finiteOr(object->contentHeight() * object->yScale, 0)) * kMetresPerUnit;
    auto core = [](double drawn) { return std::max<double>(drawn / 2 - b2_polygonRadius, b2_linearSlop); };
    const double coreW = core(drawnW), coreH = core(drawnH);
    b2PolygonShape box;
    box.SetAsBox(static_cast<float>(coreW), static_cast<float>(coreH));

    b2FixtureDef fd;
    fd.shape = &box;
    double density = std::max(0.0, finiteOr(def.density, 0));
    if (heavy) density = std::max(density, kHeavyDensity);
    // Box2D weighs the smaller core: scale the density so that the body
    // weighs what its drawn box does.
    const double drawnArea = drawnW * drawnH, coreArea = 4 * coreW * coreH;
    if (drawnArea > coreArea) density *= drawnArea / coreArea;
    fd.density = static_cast<float>(density);
    fd.friction = static_cast<float>(std::clamp(finiteOr(def.friction, 0), 0.0, kMaxFriction));
    fd.restitution = static_cast<float>(std::clamp(finiteOr(def.bounce, 0), 0.0, 1.0));
    if (heavy) {
        fd.filter.categoryBits = kHeavyBit;
        fd.filter.maskBits = kMovingBit;
    } else if (dynamic) {
        fd.filter.categoryBits = kMovingBit;
        fd.filter.maskBits = kMovingBit | kStaticBit | kHeavyBit;
    } else {
        fd.filter.categoryBits = kStaticBit;
        fd.filter.maskBits = kMovingBit;
    }

    std::unique_ptr<Body> body(new Body());
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(body.get());
    body->body_ = impl_->world.CreateBody(&bd);
    body->body_->CreateFixture(&fd);
    body->object_ = object;
    body->heavy_ = heavy;
    body->syncedX_ = object->x;
    body->syncedY_ = object->y;
    body->syncedBodyX_ = body->body_->GetPosition().x;
    body->syncedBodyY_ = body->body_->GetPosition().y;
    body->syncedAngle_ = body->body_->GetAngle();
    impl_->bodies.push_back(std::move(body));
    return impl_->bodies.back().get();
}

void PhysicsWorld::removeBody(Body* body) {
    auto& bodies = impl_->bodies;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].get() == body) {
            impl_->destroy(i);
            return;
        }
    }
}

void PhysicsWorld::step(double dtSeconds) {
    auto& bodies = impl_->bodies;
    for (std::size_t i = bodies.size(); i-- > 0;)
        if (bodies[i]->object_.expired()) impl_->destroy(i);
    for (auto& b : bodies) b->syncFromObject();

    if (std::isfinite(dtSeconds) && dtSeconds > 0) {
        int n = static_cast<int>(std::ceil(dtSeconds / kMaxSubstepSeconds - 1e-9));
        n = std::clamp(n, 1, kMaxSubsteps);
        const float h = static_cast<float>(dtSeconds / n);
        for (int i = 0; i < n; ++i) {
            impl_->holdHeavyBodies();
            impl_->world.Step(h, kVelocityIterations, kPositionIterations);
            impl_->holdHeavyBodies();
            impl_->pushOutOfShallowContacts();
        }
    }

    for (auto& b : bodies) b->syncToObject();
}

void PhysicsWorld::deliverCollisions() {
    if (impl_->delivering) return;
    impl_->delivering = true;
    // Handlers may remove bodies, which queues further "ended" reports:
    // they are delivered in this same pass, after the ones before them.
    auto& pending = impl_->pending;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        auto a = pending[i].a.lock();
        auto b = pending[i].b.lock();
        if (!a || !b) continue;
        collisions.deliver(CollisionEvent{pending[i].phase, a.get(), b.get()});
    }
    pending.clear();
    impl_->delivering = false;
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

PhysicsWorld& startPhysics(Scene& scene) {
    if (PhysicsWorld* w = physicsOf(scene)) return *w;
    auto world = std::make_unique<PhysicsWorld>();
    PhysicsWorld& w = *world;
    scene.setWorld(std::move(world));
    return w;
}

PhysicsWorld* physicsOf(Scene& scene) { return dynamic_cast<PhysicsWorld*>(scene.world()); }

}  // namespace engine

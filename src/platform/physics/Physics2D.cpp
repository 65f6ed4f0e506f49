#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/Quat.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

namespace {

constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;

float zAngle(const Transform& t) { return t.eulerAngles().z * kDeg2Rad; }

struct BodyEntry {
    Ref<Rigidbody2D> rigidbody;
    b2Body* body = nullptr;
    std::size_t index = 0;  // where it stands in the world's list (O(1) removal)
    b2Vec2 written{0, 0};
    float writtenAngle = 0;
    bool placed = false;
};

struct ShapeKey {
    int kind = 0;  // 1 box, 2 circle
    float a = 0, b = 0, ox = 0, oy = 0;
    bool trigger = false;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
    // A shape Box2D can hold: a collider scaled to nothing has none and holds no point.
    bool solid() const { return a > 0 && (kind != 1 || b > 0); }
};

struct ColliderEntry {
    // The entry lives from the collider's creation callback to its destroy callback, so the
    // pointer never dangles; a collider being destroyed reads as not alive until it is gone.
    Collider2D* collider = nullptr;
    int kind = 0;                // 1 box, 2 circle: fixed for the collider's life
    std::size_t index = 0;       // where it stands in the world's list (O(1) removal)
    b2Body* ownBody = nullptr;   // a static body when the object has no rigid body
    b2Body* body = nullptr;      // the body the fixture is on
    b2Fixture* fixture = nullptr;
    ShapeKey key;
    // The pose last written to ownBody: an unmoved static collider costs Box2D nothing.
    Vec3 position{};
    Quat rotation{};
    bool posed = false;
    // The object's rigid body as found at bodiesVersion (found again when bodies come or go).
    std::uint64_t bodiesVersion = 0;
    BodyEntry* rigidbody = nullptr;
};

struct ContactEvent {
    Ref<Collider2D> a, b;
    bool begin;
    Vec2 relativeVelocity;
};

}  // namespace

struct Physics2D::World : b2ContactListener {
    b2World world{b2Vec2(kDefaultGravity.x, kDefaultGravity.y)};
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<ContactEvent> events;
    // Colliders that had no fixture at the last sync (switched off, or scaled to nothing):
    // point queries test them directly, so one switched on since is found at once.
    std::vector<ColliderEntry*> parked;
    std::uint64_t nextCreationIndex = 0;
    std::uint64_t bodiesVersion = 1;      // grows whenever a rigid body comes or goes
    std::uint64_t syncedTransforms = 0;   // Transform::changeCount() at the last sync
    bool membershipChanged = true;        // colliders or bodies came or went since the last sync
    // Grows whenever the world's shapes may have changed (a sync, a step, a shape or body
    // destroyed): the last point query's broad-phase answer holds while it stays.
    std::uint64_t shapesVersion = 1;
    struct LastQuery {
        std::uint64_t shapesVersion = 0;
        b2Vec2 point{0, 0};
        std::vector<ColliderEntry*> hits;
    } lastQuery;

    World() { world.SetContactListener(this); }

    void record(b2Contact* contact, bool begin) {
        auto* ea = reinterpret_cast<ColliderEntry*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* eb = reinterpret_cast<ColliderEntry*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!ea || !eb) return;
        b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        events.push_back({ea->collider, eb->collider, begin, Vec2{va.x - vb.x, va.y - vb.y}});
    }
    void BeginContact(b2Contact* contact) override { record(contact, true); }
    void EndContact(b2Contact* contact) override { record(contact, false); }

    // The collider's object's rigid body when it is switched on.
    BodyEntry* bodyOf(ColliderEntry& e, Collider2D& c) {
        if (e.bodiesVersion != bodiesVersion) {
            Rigidbody2D* rb = c.sceneObject().getComponent<Rigidbody2D>();
            e.rigidbody = rb ? static_cast<BodyEntry*>(rb->physicsHandle) : nullptr;
            e.bodiesVersion = bodiesVersion;
        }
        if (!e.rigidbody) return nullptr;
        Rigidbody2D* rb = e.rigidbody->rigidbody.get();
        return rb && rb->isActiveAndEnabled() ? e.rigidbody : nullptr;
    }

    template <class Entry>
    static void eraseAt(std::vector<std::unique_ptr<Entry>>& list, std::size_t index) {
        if (index + 1 != list.size()) {
            list[index] = std::move(list.back());
            list[index]->index = index;
        }
        list.pop_back();
    }

    void dropFixture(ColliderEntry& e) {
        if (e.fixture) e.body->DestroyFixture(e.fixture);
        e.fixture = nullptr;
        e.body = nullptr;
    }
};

Physics2D::Physics2D() : world_(std::make_unique<World>()) {}

Physics2D::~Physics2D() {
    world_->world.SetContactListener(nullptr);
}

Physics2D& Physics2D::get() {
    Engine& engine = Engine::current();
    if (auto* p = engine.system<Physics2D>()) return *p;
    auto physics = std::make_shared<Physics2D>();
    engine.addSystem(physics);
    return *physics;
}

void Physics2D::setGravity(Vec2 g) { world_->world.SetGravity(b2Vec2(g.x, g.y)); }

void Physics2D::addCollider(Collider2D& c) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &c;
    entry->kind = dynamic_cast<BoxCollider2D*>(&c) ? 1 : dynamic_cast<CircleCollider2D*>(&c) ? 2 : 0;
    entry->index = world_->colliders.size();
    c.physicsHandle = entry.get();
    c.creationIndex_ = ++world_->nextCreationIndex;
    world_->colliders.push_back(std::move(entry));
    world_->membershipChanged = true;
}

void Physics2D::removeCollider(Collider2D& c) {
    auto* e = static_cast<ColliderEntry*>(c.physicsHandle);
    auto& list = world_->colliders;
    if (!e || e->index >= list.size() || list[e->index].get() != e) return;  // not of this world
    world_->dropFixture(*e);
    if (e->ownBody) world_->world.DestroyBody(e->ownBody);
    std::erase(world_->parked, e);
    World::eraseAt(list, e->index);
    c.physicsHandle = nullptr;
    world_->membershipChanged = true;
    ++world_->shapesVersion;
}

void Physics2D::addBody(Rigidbody2D& b) {
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = Ref<Rigidbody2D>(b);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    Transform& t = b.transform();
    def.position.Set(t.position().x, t.position().y);
    def.angle = zAngle(t);
    entry->body = world_->world.CreateBody(&def);
    entry->index = world_->bodies.size();
    b.physicsHandle = entry.get();
    world_->bodies.push_back(std::move(entry));
    ++world_->bodiesVersion;
    world_->membershipChanged = true;
}

void Physics2D::removeBody(Rigidbody2D& b) {
    auto* e = static_cast<BodyEntry*>(b.physicsHandle);
    auto& list = world_->bodies;
    if (!e || e->index >= list.size() || list[e->index].get() != e) return;
    // The colliders on the body lose their fixtures; the next sync puts them on their own.
    for (b2Fixture* f = e->body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        if (auto* ce = reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer)) world_->dropFixture(*ce);
        f = next;
    }
    world_->world.DestroyBody(e->body);
    World::eraseAt(list, e->index);
    b.physicsHandle = nullptr;
    ++world_->bodiesVersion;
    world_->membershipChanged = true;
    ++world_->shapesVersion;
}

namespace {
b2Body* bodyOf(const Rigidbody2D& b) { return b.physicsHandle ? static_cast<BodyEntry*>(b.physicsHandle)->body : nullptr; }
}  // namespace

Vec2 Physics2D::velocity(const Rigidbody2D& b) const {
    b2Body* body = bodyOf(b);
    return body ? Vec2{body->GetLinearVelocity().x, body->GetLinearVelocity().y} : Vec2{};
}

void Physics2D::setVelocity(Rigidbody2D& b, Vec2 v) {
    if (b2Body* body = bodyOf(b)) body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Physics2D::angularVelocity(const Rigidbody2D& b) const {
    b2Body* body = bodyOf(b);
    return body ? body->GetAngularVelocity() : 0;
}

void Physics2D::setAngularVelocity(Rigidbody2D& b, float radiansPerSecond) {
    if (b2Body* body = bodyOf(b)) body->SetAngularVelocity(radiansPerSecond);
}

void Physics2D::addForce(Rigidbody2D& b, Vec2 force, bool impulse) {
    b2Body* body = bodyOf(b);
    if (!body) return;
    if (impulse) body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Physics2D::sync() {
    World& w = *world_;
    w.membershipChanged = false;
    w.syncedTransforms = Transform::changeCount();
    ++w.shapesVersion;
    for (auto& be : w.bodies) {
        Rigidbody2D* rb = be->rigidbody.get();
        if (!rb) continue;
        b2Body* body = be->body;
        b2BodyType type = rb->bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                          : rb->bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                       : b2_staticBody;
        if (body->GetType() != type) body->SetType(type);
        body->SetGravityScale(rb->gravityScale);
        body->SetFixedRotation(rb->freezeRotation);
        body->SetEnabled(rb->isActiveAndEnabled());
        Transform& t = rb->transform();
        b2Vec2 p(t.position().x, t.position().y);
        float angle = zAngle(t);
        // Code that moves a simulated body's transform teleports it.
        bool movedByCode = !be->placed || std::fabs(p.x - be->written.x) > 1e-5f || std::fabs(p.y - be->written.y) > 1e-5f ||
                           std::fabs(std::remainder(angle - be->writtenAngle, 2 * std::numbers::pi_v<float>)) > 1e-5f;
        if (type != b2_dynamicBody || movedByCode) body->SetTransform(p, angle);
        // A body put somewhere new must see what it now touches, even one that had come to rest
        // (Box2D leaves a sleeping body's contacts alone).
        if (movedByCode && be->placed && type != b2_staticBody) body->SetAwake(true);
        be->placed = true;
        be->written = body->GetPosition();
        be->writtenAngle = body->GetAngle();
    }
    w.parked.clear();
    for (auto& owned : w.colliders) {
        ColliderEntry& ce = *owned;
        Collider2D* c = ce.collider;
        if (!c) continue;
        Transform& t = c->transform();
        BodyEntry* be = nullptr;
        b2Body* target = nullptr;
        if (c->isActiveAndEnabled()) {
            be = w.bodyOf(ce, *c);
            if (be) {
                target = be->body;
            } else {
                if (!ce.ownBody) {
                    b2BodyDef def;
                    def.type = b2_staticBody;
                    ce.ownBody = w.world.CreateBody(&def);
                    ce.posed = false;
                }
                // Only a pose that changed is written: moving a body makes the broad phase
                // look for new pairs, which for thousands of resting colliders is most of a step.
                Vec3 p = t.position();
                Quat q = t.rotation();
                if (!ce.posed || !(p == ce.position) || !(q == ce.rotation)) {
                    ce.ownBody->SetTransform(b2Vec2(p.x, p.y), q.eulerAngles().z * kDeg2Rad);
                    ce.position = p;
                    ce.rotation = q;
                    ce.posed = true;
                }
                target = ce.ownBody;
            }
        }
        Vec3 scale = t.lossyScale();
        ShapeKey key;
        key.kind = ce.kind;
        key.trigger = c->isTrigger;
        key.ox = c->offset.x * scale.x;
        key.oy = c->offset.y * scale.y;
        if (ce.kind == 1) {
            auto* box = static_cast<BoxCollider2D*>(c);
            key.a = std::fabs(box->size.x * scale.x) / 2;
            key.b = std::fabs(box->size.y * scale.y) / 2;
        } else if (ce.kind == 2) {
            auto* circle = static_cast<CircleCollider2D*>(c);
            key.a = std::fabs(circle->radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
        }
        if (ce.fixture && (ce.body != target || !(ce.key == key))) w.dropFixture(ce);
        ce.key = key;
        if (ce.fixture) continue;
        if (!target || !key.solid()) {
            w.parked.push_back(&ce);
            continue;
        }
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2FixtureDef def;
        if (key.kind == 1) {
            polygon.SetAsBox(key.a, key.b, b2Vec2(key.ox, key.oy), 0);
            def.shape = &polygon;
        } else {
            circle.m_p.Set(key.ox, key.oy);
            circle.m_radius = key.a;
            def.shape = &circle;
        }
        def.isSensor = key.trigger;
        def.density = 1;
        def.friction = 0.4f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&ce);
        ce.fixture = target->CreateFixture(&def);
        ce.body = target;
    }
    // The authored mass wins over the one the shapes would give.
    for (auto& be : w.bodies)
        if (Rigidbody2D* rb = be->rigidbody.get(); rb && be->body->GetType() == b2_dynamicBody) {
            b2MassData mass;
            be->body->GetMassData(&mass);
            if (mass.mass != rb->mass && rb->mass > 0) {
                float ratio = mass.mass > 0 ? rb->mass / mass.mass : 1;
                mass.I *= ratio;
                mass.mass = rb->mass;
                be->body->SetMassData(&mass);
            }
        }
}

void Physics2D::syncIfChanged() {
    if (world_->membershipChanged || world_->syncedTransforms != Transform::changeCount()) sync();
}

void Physics2D::physicsStep(double fixedDelta) {
    World& w = *world_;
    sync();
    w.world.Step(static_cast<float>(fixedDelta), 8, 3);
    ++w.shapesVersion;
    for (auto& be : w.bodies) {
        Rigidbody2D* rb = be->rigidbody.get();
        if (!rb || be->body->GetType() != b2_dynamicBody || !be->body->IsEnabled()) continue;
        Transform& t = rb->transform();
        b2Vec2 p = be->body->GetPosition();
        t.setPosition({p.x, p.y, t.position().z});
        Vec3 e = t.eulerAngles();
        t.setEulerAngles({e.x, e.y, be->body->GetAngle() * kRad2Deg});
        be->written = p;
        be->writtenAngle = be->body->GetAngle();
    }
    auto events = std::move(w.events);
    w.events.clear();
    for (auto& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        bool trigger = a->isTrigger || b->isTrigger;
        auto tell = [&](Collider2D& self, Collider2D& other, Vec2 relative) {
            auto components = self.sceneObject().getComponents<Component>();
            for (Component* comp : components) {
                if (!comp->alive()) continue;
                Engine::guarded(comp->typeName().data(), [&] {
                    if (trigger) {
                        if (e.begin) comp->onTriggerEnter2D(other);
                        else comp->onTriggerExit2D(other);
                    } else {
                        Collision2D collision{&other, &self, relative};
                        if (e.begin) comp->onCollisionEnter2D(collision);
                        else comp->onCollisionExit2D(collision);
                    }
                });
            }
        };
        tell(*a, *b, e.relativeVelocity);
        if (e.a && e.b) tell(*b, *a, Vec2{-e.relativeVelocity.x, -e.relativeVelocity.y});
    }
}

namespace {
struct CollectPoint final : b2QueryCallback {
    b2Vec2 point;
    std::vector<ColliderEntry*>* out;
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(point))
            if (auto* entry = reinterpret_cast<ColliderEntry*>(fixture->GetUserData().pointer)) out->push_back(entry);
        return true;
    }
};
}  // namespace

void Physics2D::overlapPoint(Vec2 point, std::vector<Collider2D*>& out, bool includeSwitchedOff) {
    out.clear();
    syncIfChanged();
    World& w = *world_;
    // The shapes under the point as the world holds them. Asked again at the same point with
    // the world unchanged (the pointer's second hit test of a frame), the answer is the last
    // one; the state of each collider is read afresh either way.
    auto& last = w.lastQuery;
    const b2Vec2 p(point.x, point.y);
    if (last.shapesVersion != w.shapesVersion || last.point.x != p.x || last.point.y != p.y) {
        last.hits.clear();
        CollectPoint collect;
        collect.point = p;
        collect.out = &last.hits;
        b2AABB box;
        box.lowerBound = p;
        box.upperBound = p;
        w.world.QueryAABB(&collect, box);
        last.shapesVersion = w.shapesVersion;
        last.point = p;
    }
    // A collider switched off since the sync still has its shape there and is left out by its
    // state, unless the caller checks that itself.
    for (ColliderEntry* e : last.hits)
        if (includeSwitchedOff || e->collider->isActiveAndEnabled()) out.push_back(e->collider);
    for (ColliderEntry* e : w.parked)
        if (Collider2D* c = e->collider; c && e->key.solid() && c->isActiveAndEnabled() && c->overlapPoint(point))
            out.push_back(c);
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point) {
    std::vector<Collider2D*> out;
    overlapPoint(point, out);
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->creationIndex() < b->creationIndex(); });
    return out;
}

namespace {
struct CollectAll : b2RayCastCallback {
    std::vector<std::pair<ColliderEntry*, std::pair<b2Vec2, float>>> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        hits.push_back({reinterpret_cast<ColliderEntry*>(fixture->GetUserData().pointer), {point, fraction}});
        return 1.0f;  // keep going: every collider on the ray
    }
};
}  // namespace

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance) {
    std::vector<RaycastHit2D> out;
    for (Collider2D* c : overlapPointAll(origin)) out.push_back({c, origin, 0});
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (len > 0) {
        syncIfChanged();
        float reach = std::isfinite(distance) ? distance : 1e6f;
        b2Vec2 p1(origin.x, origin.y);
        b2Vec2 p2(origin.x + direction.x / len * reach, origin.y + direction.y / len * reach);
        CollectAll collect;
        world_->world.RayCast(&collect, p1, p2);
        for (auto& [entry, hit] : collect.hits) {
            Collider2D* c = entry ? entry->collider : nullptr;
            if (!c || !c->isActiveAndEnabled()) continue;
            if (std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& h) { return h.collider == c; })) continue;
            out.push_back({c, Vec2{hit.first.x, hit.first.y}, hit.second * reach});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return out;
}

}  // namespace platform

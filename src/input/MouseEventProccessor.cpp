#include "input/MouseEventProccessor.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/json/TextForm.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "visual/VETRACam.h"

namespace {
// The engine's current processor.
struct CurrentProcessor {
    platform::Ref<MouseEventProccessor> processor;
};
}  // namespace

platform::Ref<MouseEventProccessor>& MouseEventProccessor::_instance() {
    return platform::Engine::current().context().get<CurrentProcessor>().processor;
}

namespace {

// Where the pointer is, in screen pixels: from the scene's camera companion, or straight from
// the input in a scene without one.
platform::Vec3 pointerPosition() {
    if (VETRACam* companion = VETRACam::Instance()) return companion->mousePosition();
    return platform::Input::mousePosition();
}

// The gate: an active touch, or on a desktop a present mouse.
bool pointerActive() { return platform::Input::touchCount() > 0 || platform::Input::mousePresent(); }

// Negative: a below b; positive: a above b; zero: equal.
int compareRenderOrder(const MouseEventProccessor::Pick& a, const MouseEventProccessor::Pick& b) {
    const bool aSubscribed = a.subscriber != nullptr, bSubscribed = b.subscriber != nullptr;
    if (!aSubscribed || !bSubscribed) return (aSubscribed == bSubscribed) ? 0 : (aSubscribed ? 1 : -1);
    if (!a.renderer || !b.renderer) return (!a.renderer && !b.renderer) ? 0 : (!a.renderer ? -1 : 1);
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder ? -1 : 1;
    return 0;
}

// The object's first renderer that is not being destroyed.
platform::Renderer* firstRenderer(const platform::SceneObject& object) {
    for (auto& c : object.components())
        if (auto* r = dynamic_cast<platform::Renderer*>(c.get()); r && r->alive()) return r;
    return nullptr;
}

}  // namespace

long long MouseEventProccessor::sortingLayerRank(const std::string& layerName) {
    if (layerName == "Default") return -1;
    std::size_t first = 0;
    while (first < layerName.size() && !std::isdigit(static_cast<unsigned char>(layerName[first]))) ++first;
    if (first == layerName.size()) throw std::runtime_error("Wrong sortingLayerName format: " + layerName);
    std::size_t last = first;
    while (last < layerName.size() && std::isdigit(static_cast<unsigned char>(layerName[last]))) ++last;
    long long rank = 0;
    auto [end, error] = std::from_chars(layerName.data() + first, layerName.data() + last, rank);
    (void)end;
    // A number too long for the rank still ranks above every shorter one.
    if (error == std::errc::result_out_of_range) rank = std::numeric_limits<long long>::max();
    return rank;
}

MouseEventProccessor& MouseEventProccessor::Instance() {
    if (MouseEventProccessor* current = _instance().get()) return *current;
    return createInstance();
}

MouseEventProccessor& MouseEventProccessor::createInstance() {
    auto& object = platform::SceneObject::create("MOUSE_EVENT_PROCCESSOR");
    auto& processor = object.addComponent<MouseEventProccessor>();
    _instance() = processor;
    return processor;
}

void MouseEventProccessor::setCaptureEvents(bool value) {
    platform::Log::info("Setting captureEvents to: " + platform::boolText(value));
    _captureEvents = value;
}

void MouseEventProccessor::onCreate() {
    if (!_instance()) _instance() = this;
}

void MouseEventProccessor::onDestroy() {
    if (_instance().get() == this || !_instance()) _instance().reset();
}

void MouseEventProccessor::update() {
    // A second processor in the scene (an authored one next to a made one) stays idle.
    if (_instance().get() != this) return;
    if (!_captureEvents || !pointerActive()) return;
    processAt(pointerPosition());
}

void MouseEventProccessor::processAt(platform::Vec3 position) {
    camera_ = platform::Camera::main();
    // The frame's hit tests share one pick while nothing of it changes; none is kept past the
    // frame (memory of what was destroyed goes at its end).
    struct FramePicks {
        const MouseEventProccessor& processor;
        explicit FramePicks(const MouseEventProccessor& p) : processor(p) {
            processor.lastTop_ = nullptr;
            processor.reusePicks_ = true;
        }
        ~FramePicks() {
            processor.lastTop_ = nullptr;
            processor.reusePicks_ = false;
        }
    } framePicks(*this);
    positionCheck(position);
}

platform::Collider2D* MouseEventProccessor::hitTest(platform::Vec3 position) const {
    platform::Camera* camera = camera_.get();
    if (!camera) return nullptr;
    platform::Ray ray = camera->screenPointToRay(position);
    if (!physics_) physics_ = &platform::Physics2D::get();
    platform::Physics2D& physics = *physics_;
    hits_.clear();
    if (ray.direction.x == 0 && ray.direction.y == 0) {
        // A camera looking straight along the depth axis: the ray's hits are the colliders
        // that hold the point, found through the world's broad phase. Colliders switched off
        // since the world was synced may be among them: the pick below checks the one it
        // chooses, and only when that one is off does it drop them all and choose again.
        physics.overlapPoint({ray.origin.x, ray.origin.y}, hits_, true);
        bool rankFailed = false;
        try {
            if (const Pick* top = pick(); top && top->collider->isActiveAndEnabled()) return top->collider;
        } catch (const std::runtime_error&) {
            rankFailed = true;  // perhaps only a switched-off hit's layer: decided below
        }
        std::size_t kept = 0;
        for (platform::Collider2D* c : hits_)
            if (c->isActiveAndEnabled()) hits_[kept++] = c;
        if (kept == hits_.size() && !rankFailed) return nullptr;
        hits_.resize(kept);
    } else {
        for (auto& hit : physics.raycastAll({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y}))
            hits_.push_back(hit.collider);
    }
    const Pick* top = pick();
    if (!top || !top->collider->sceneObject().activeInHierarchy()) return nullptr;
    return top->collider;
}

bool MouseEventProccessor::lastPickHolds(std::uint64_t subscribers, std::uint64_t renderers) const {
    if (!lastTop_ || subscribers != lastSubscribers_ || renderers != lastRenderers_ || hits_.size() != picks_.size())
        return false;
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        const Pick& p = picks_[i];
        if (p.collider != hits_[i]) return false;
        if (p.renderer && (p.renderer->sortingOrder != keys_[i].order || p.renderer->sortingLayerName.changes() != keys_[i].layerChanges))
            return false;
    }
    return true;
}

const MouseEventProccessor::Pick* MouseEventProccessor::pick() const {
    if (hits_.empty()) return nullptr;
    // What the order needs of each hit, from the collider's notes when the subscription and
    // renderer lists have not changed since they were taken.
    const std::uint64_t subscribers = IMouseEventSystem::listsVersion();
    const std::uint64_t renderers = platform::Renderer::registryVersion();
    if (reusePicks_ && lastPickHolds(subscribers, renderers)) return lastTop_;
    lastTop_ = nullptr;
    ++pickCount_;
    picks_.resize(hits_.size());
    std::size_t ranked = 0;
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        platform::Collider2D* c = hits_[i];
        auto& notes = c->pickNotes;
        if (notes.subscribersVersion != subscribers || notes.renderersVersion != renderers) {
            const platform::SceneObject& object = c->sceneObject();
            notes.subscriber = IMouseEventSystem::firstOf(object);
            notes.renderer = notes.subscriber ? firstRenderer(object) : nullptr;
            notes.subscribersVersion = subscribers;
            notes.renderersVersion = renderers;
        }
        Pick& p = picks_[i];
        p.collider = c;
        p.subscriber = static_cast<IMouseEventSystem*>(notes.subscriber);
        p.renderer = notes.renderer;
        p.rank = 0;
        if (p.renderer) ++ranked;
    }
    // Layer ranks are only compared between two subscribed objects with renderers; they are all
    // worked out before the choice, so a badly named layer abandons the frame before anything
    // of the choice is made.
    if (ranked >= 2)
        for (Pick& p : picks_)
            if (p.renderer) p.rank = p.renderer->layerNameKey(&MouseEventProccessor::sortingLayerRank);

    // The greatest in render order; of equals, the collider created first, so that the choice
    // does not depend on the order the broad phase reports in. Each renderer's sorting order and
    // layer-name count are noted for the next hit test of the frame.
    keys_.resize(picks_.size());
    auto noteKeys = [this](std::size_t i) {
        if (const platform::Renderer* r = picks_[i].renderer) keys_[i] = {r->sortingOrder, r->sortingLayerName.changes()};
    };
    const Pick* top = &picks_.front();
    noteKeys(0);
    for (std::size_t i = 1; i < picks_.size(); ++i) {
        const Pick& p = picks_[i];
        noteKeys(i);
        int order = compareRenderOrder(p, *top);
        if (order > 0 || (order == 0 && p.collider->creationIndex() < top->collider->creationIndex())) top = &p;
    }
    lastTop_ = top;
    lastSubscribers_ = subscribers;
    lastRenderers_ = renderers;
    return top;
}

void MouseEventProccessor::deliver(platform::SceneObject& object, MouseEventType type) {
    for (IMouseEventSystem* system : IMouseEventSystem::allOf(object))
        if (system->alive() && system->canProces() && system->enabled()) system->dispatchMouse(type);
}

void MouseEventProccessor::positionCheck(platform::Vec3 position) {
    using platform::Input;
    bool pressEventSent = false;
    if (Input::getMouseButtonDown(0)) {
        if (platform::Collider2D* hit = hitTest(position)) {
            deliver(hit->sceneObject(), MouseEventType::DOWN);
            pressEventSent = true;
        }
    }
    if (Input::getMouseButtonUp(0)) {
        if (platform::Collider2D* hit = hitTest(position)) {
            platform::Ref<platform::SceneObject> object = hit->sceneObject();
            deliver(*object, MouseEventType::UP);
            if (object) deliver(*object, MouseEventType::CLICK);
            pressEventSent = true;
        }
    }
    if (!captureMouseMouveEvents) return;
    if (!pressEventSent && Input::getMouseButton(0)) {
        if (platform::Collider2D* hit = hitTest(position)) deliver(hit->sceneObject(), MouseEventType::PRESSED);
    }

    // A component destroyed since the last processed frame is forgotten without an EXIT.
    if (!lastHit_ || !lastHit_->canProces()) lastHit_.reset();

    platform::Collider2D* hit = hitTest(position);
    IMouseEventSystem* target = hit ? IMouseEventSystem::firstOf(hit->sceneObject()) : nullptr;
    if (target) {
        platform::Ref<IMouseEventSystem> newTarget(target);
        if (lastHit_ && !(lastHit_ == newTarget)) {
            IMouseEventSystem* last = lastHit_.get();
            last->setEntered(false);
            deliver(last->sceneObject(), MouseEventType::EXIT);
        }
        if (lastHit_ && lastHit_ == newTarget) {
            deliver(target->sceneObject(), MouseEventType::OVER);
        } else if (newTarget) {
            lastHit_ = newTarget;
            target->setEntered(true);
            deliver(target->sceneObject(), MouseEventType::ENTER);
        } else {
            // An EXIT handler destroyed the new target: the old one has had its EXIT already.
            lastHit_.reset();
        }
        return;
    }
    if (IMouseEventSystem* last = lastHit_.get(); last && last->canProces()) {
        last->setEntered(false);
        last->dispatchMouse(MouseEventType::EXIT);
    }
    lastHit_.reset();
}

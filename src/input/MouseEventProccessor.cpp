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

platform::Ref<MouseEventProccessor> MouseEventProccessor::_instance;

namespace {

// Where the pointer is, in screen pixels: from the scene's camera companion, or straight from
// the input in a scene without one.
platform::Vec3 pointerPosition() {
    if (VETRACam* companion = VETRACam::Instance()) return companion->mousePosition();
    return platform::Input::mousePosition();
}

// The gate: an active touch, or on a desktop a present mouse.
bool pointerActive() { return platform::Input::touchCount() > 0 || platform::Input::mousePresent(); }

// What the render order needs of one hit, gathered before any comparison.
struct HitKey {
    platform::Collider2D* collider = nullptr;
    bool subscribed = false;
    platform::Renderer* renderer = nullptr;
    long long rank = 0;
};

// Negative: a below b; positive: a above b; zero: equal.
int compareRenderOrder(const HitKey& a, const HitKey& b) {
    if (!a.collider || !b.collider) return (!a.collider && !b.collider) ? 0 : (!a.collider ? -1 : 1);
    if (!a.subscribed || !b.subscribed) return (a.subscribed == b.subscribed) ? 0 : (a.subscribed ? 1 : -1);
    if (!a.renderer || !b.renderer) return (!a.renderer && !b.renderer) ? 0 : (!a.renderer ? -1 : 1);
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder ? -1 : 1;
    return 0;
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
    if (MouseEventProccessor* current = _instance.get()) return *current;
    return createInstance();
}

MouseEventProccessor& MouseEventProccessor::createInstance() {
    auto& object = platform::SceneObject::create("MOUSE_EVENT_PROCCESSOR");
    auto& processor = object.addComponent<MouseEventProccessor>();
    _instance = processor;
    return processor;
}

void MouseEventProccessor::setCaptureEvents(bool value) {
    platform::Log::info("Setting captureEvents to: " + platform::boolText(value));
    _captureEvents = value;
}

void MouseEventProccessor::onCreate() {
    static const bool resetRegistered = (platform::registerStaticReset([] { _instance.reset(); }), true);
    (void)resetRegistered;
    if (!_instance) _instance = this;
}

void MouseEventProccessor::onDestroy() {
    if (_instance.get() == this || !_instance) _instance.reset();
}

void MouseEventProccessor::update() {
    // A second processor in the scene (an authored one next to a made one) stays idle.
    if (_instance.get() != this) return;
    if (!_captureEvents || !pointerActive()) return;
    camera_ = platform::Camera::main();
    positionCheck(pointerPosition());
}

platform::Collider2D* MouseEventProccessor::hitTest(platform::Vec3 position) const {
    platform::Camera* camera = camera_.get();
    if (!camera) return nullptr;
    platform::Ray ray = camera->screenPointToRay(position);
    auto hits = platform::Physics2D::get().raycastAll({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y});
    if (hits.empty()) return nullptr;

    std::vector<HitKey> keys(hits.size());
    std::size_t ranked = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        HitKey& k = keys[i];
        k.collider = hits[i].collider;
        if (!k.collider) continue;
        platform::SceneObject& object = k.collider->sceneObject();
        k.subscribed = IMouseEventSystem::firstOf(object) != nullptr;
        if (k.subscribed) k.renderer = object.getComponent<platform::Renderer>();
        if (k.renderer) ++ranked;
    }
    // Layer ranks are only compared between two subscribed objects with renderers; they are all
    // worked out before the choice, so a badly named layer abandons the frame before anything
    // of the choice is made.
    if (ranked >= 2)
        for (HitKey& k : keys)
            if (k.renderer) k.rank = sortingLayerRank(k.renderer->sortingLayerName);

    const HitKey* top = &keys.front();
    for (const HitKey& k : keys)
        if (compareRenderOrder(k, *top) > 0) top = &k;
    if (!top->collider || !top->collider->sceneObject().activeInHierarchy()) return nullptr;
    return top->collider;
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

#pragma once
// The scene's pointer processor. Once a frame it finds the top-most subscribed object under the
// pointer and hands it the frame's events: DOWN, UP and CLICK, and with move capture on also
// PRESSED, ENTER, OVER and EXIT. The top-most object is the greatest hit in render order:
// objects with a subscription component over those without, then objects with a renderer, then
// the higher sorting-layer rank ("Default" is -1, any other layer ranks by the first number in
// its name), then the higher sorting order.

#include <cstdint>
#include <string>
#include <vector>

#include "input/IMouseEventSystem.h"
#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace platform {
class Camera;
class Collider2D;
class Physics2D;
class Renderer;
class SceneObject;
}  // namespace platform

class MouseEventProccessor : public platform::Component {
    PLATFORM_COMPONENT(MouseEventProccessor)
public:
    // The current processor; made (on a new "MOUSE_EVENT_PROCCESSOR" object of the current
    // scene) when there is none, so it never yields nothing.
    static MouseEventProccessor& Instance();
    static MouseEventProccessor& createInstance();

    // When false, only DOWN, UP and CLICK are produced.
    bool captureMouseMouveEvents = false;

    // The global switch: when false nothing is processed or delivered.
    bool captureEvents() const { return _captureEvents; }
    void setCaptureEvents(bool value);

    // The subscription component the pointer was last over, or none.
    IMouseEventSystem* lastHit() const { return lastHit_.get(); }

    // How many times the hit test has chosen the top-most of its hits. The hit tests of one
    // processed frame share one choice while nothing of it changes in between. Frame thread only.
    std::uint64_t picks() const { return pickCount_; }

    // The sorting-layer rank the render order uses: -1 for "Default", otherwise the first run of
    // decimal digits in the name. std::runtime_error "Wrong sortingLayerName format: " + name
    // for any other name.
    static long long sortingLayerRank(const std::string& layerName);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Made by the system in every scene (\"MOUSE_EVENT_PROCCESSOR\"): finds what the pointer is over; a scene does not name it.");
        f.field("captureMouseMouveEvents", &MouseEventProccessor::captureMouseMouveEvents);
    }

    // One hit as the render order sees it.
    struct Pick {
        platform::Collider2D* collider = nullptr;
        IMouseEventSystem* subscriber = nullptr;  // the object's first subscription component
        platform::Renderer* renderer = nullptr;   // its first renderer, looked up when subscribed
        long long rank = 0;                       // the renderer's sorting-layer rank
    };

protected:
    void onCreate() override;
    void update() override;
    void onDestroy() override;
    // One processed frame with the pointer at the screen position: the main camera is looked
    // up, then the position check runs (what update does once its gate is open).
    void processAt(platform::Vec3 position);
    // The top-most collider under the screen position, when it counts (on an object active in
    // the hierarchy); null otherwise. std::runtime_error for a badly named sorting layer.
    platform::Collider2D* hitTest(platform::Vec3 position) const;

private:
    void positionCheck(platform::Vec3 position);
    // The greatest of hits_ in render order, or null without hits. std::runtime_error for a
    // badly named sorting layer when two or more hits have renderers. Asked again in the same
    // processed frame over the same hits with nothing of their order changed (the hover's hit
    // test after the held button's, at the same point), it gives the last answer without
    // choosing again.
    const Pick* pick() const;
    // Whether the last pick was made over hits_ as they are now, with the same keys.
    bool lastPickHolds(std::uint64_t subscribers, std::uint64_t renderers) const;
    static void deliver(platform::SceneObject& object, MouseEventType type);

    // The current processor, kept by the running engine.
    static platform::Ref<MouseEventProccessor>& _instance();
    bool _captureEvents = true;
    platform::Ref<IMouseEventSystem> lastHit_;
    platform::Ref<platform::Camera> camera_;  // the main camera of the frame being processed
    // The hit test's working lists, kept so that a frame allocates nothing.
    mutable std::vector<platform::Collider2D*> hits_;
    mutable std::vector<Pick> picks_;
    // Beside each pick, its renderer's sorting order and layer-name assignment count when the
    // pick was made: the same hits with the same keys give the same answer without choosing again.
    struct Keys {
        int order = 0;
        std::uint32_t layerChanges = 0;
    };
    mutable std::vector<Keys> keys_;
    // The last pick's answer in picks_ and the list versions it was made at (null: none kept),
    // kept for the other hit tests of the frame being processed.
    mutable const Pick* lastTop_ = nullptr;
    mutable bool reusePicks_ = false;
    mutable std::uint64_t pickCount_ = 0;
    mutable std::uint64_t lastSubscribers_ = 0, lastRenderers_ = 0;
    // The engine's physics, looked up at the first hit test (an engine keeps its systems).
    mutable platform::Physics2D* physics_ = nullptr;
};

#pragma once
// The scene's pointer processor. Once a frame it finds the top-most subscribed object under the
// pointer and hands it the frame's events: DOWN, UP and CLICK, and with move capture on also
// PRESSED, ENTER, OVER and EXIT. The top-most object is the greatest hit in render order:
// objects with a subscription component over those without, then objects with a renderer, then
// the higher sorting-layer rank ("Default" is -1, any other layer ranks by the first number in
// its name), then the higher sorting order.

#include <string>

#include "input/IMouseEventSystem.h"
#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace platform {
class Camera;
class Collider2D;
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

    // The sorting-layer rank the render order uses: -1 for "Default", otherwise the first run of
    // decimal digits in the name. std::runtime_error "Wrong sortingLayerName format: " + name
    // for any other name.
    static long long sortingLayerRank(const std::string& layerName);

    template <class F>
    static void describeFields(F& f) {
        f.field("captureMouseMouveEvents", &MouseEventProccessor::captureMouseMouveEvents);
    }

protected:
    void onCreate() override;
    void update() override;
    void onDestroy() override;

private:
    void positionCheck(platform::Vec3 position);
    // The top-most collider under the screen position, when it counts (on an object active in
    // the hierarchy); null otherwise.
    platform::Collider2D* hitTest(platform::Vec3 position) const;
    static void deliver(platform::SceneObject& object, MouseEventType type);

    static platform::Ref<MouseEventProccessor> _instance;
    bool _captureEvents = true;
    platform::Ref<IMouseEventSystem> lastHit_;
    platform::Ref<platform::Camera> camera_;  // the main camera of the frame being processed
};

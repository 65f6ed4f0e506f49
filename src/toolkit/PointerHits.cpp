#include "toolkit/PointerHits.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace PointerHits {

bool hitsComponentNamed(platform::Vec3 screenPoint, const std::vector<std::string>& typeNames) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return false;
    const platform::Vec3 world = camera->screenToWorldPoint(screenPoint);
    // An orthographic camera looks straight down its axis: the ray holds every collider at the point.
    for (platform::Collider2D* c : platform::Physics2D::get().overlapPointAll({world.x, world.y}))
        for (const std::string& name : typeNames)
            if (c->sceneObject().getComponentByTypeName(name)) return true;
    return false;
}

}  // namespace PointerHits

/*
 * Turns a checked description into live objects in separate passes over the same list: create
 * every object, then place it and attach its components, then run the field setters, then switch
 * off the inactive ones. The passes share the objects list and the id map in the build context,
 * both complete before the first setter runs. The whole build sits between beginBatch and
 * endBatch.
 */
#include "platform/core/Engine.h"
#include "platform/core/detail/EngineInternal.h"
#include "platform/scene/SceneDescription.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

std::vector<SceneObject*> buildDescription(const SceneDescription& description) {
    auto& engine = detail::lifecycle(Engine::current());
    std::vector<SceneObject*> objects;
    BuildContext context;
    // Parallel to description.objects: components[i][k] is what d.components[k] of object i
    // became, so its setters find their target by index.
    std::vector<std::vector<Component*>> components(description.objects.size());
    // Creation callbacks wait until every object, parent and field is in place.
    engine.beginBatch();
    try {
        for (auto& d : description.objects) {
            SceneObject& o = engine.createObject(d.name);
            objects.push_back(&o);
            if (!d.id.empty()) context.objects[d.id] = &o;
        }
        for (std::size_t i = 0; i < description.objects.size(); ++i) {
            auto& d = description.objects[i];
            SceneObject& o = *objects[i];
            // A parent may stand later in the file, which is why all objects are created in the
            // loop before. Placement follows as local values, relative to this parent.
            if (d.parent >= 0) o.transform().setParent(&objects[static_cast<std::size_t>(d.parent)]->transform(), false);
            o.transform().setLocalPosition(d.position);
            o.transform().setLocalEulerAngles(d.rotation);
            o.transform().setLocalScale(d.scale);
            if (d.persistent) o.setPersistent();
            for (auto& cd : d.components) {
                Component& c = o.attach(cd.type->create());
                c.setEnabled(cd.enabled);
                components[i].push_back(&c);
            }
        }
        for (std::size_t i = 0; i < description.objects.size(); ++i) {
            auto& d = description.objects[i];
            for (std::size_t k = 0; k < d.components.size(); ++k)
                for (auto& set : d.components[k].setters) set(*components[i][k], context);
        }
        // Inactive objects are switched off before anything is created, so their components
        // wait for their first activation.
        for (std::size_t i = 0; i < description.objects.size(); ++i)
            if (!description.objects[i].active) objects[i]->setActive(false);
    } catch (...) {
        // The batch is closed on failure too, so that beginBatch and endBatch stay paired.
        engine.endBatch();
        throw;
    }
    engine.endBatch();
    return objects;
}

}  // namespace platform

#pragma once
// The life of scene objects and components: creation, the start and per-frame lists, deferred
// and immediate destruction, build batches (engine-internal; reached through EngineInternal.h).
//
// Destroyed components stay in the per-frame lists as tombstones (they read as dead) and their
// memory in a graveyard until compact(), which runs once per frame between frames: a callback may
// destroy itself or others and keep running, and leaving a list is O(1). Frame thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Engine;
class SceneObject;
class Component;

namespace detail {

class Lifecycle {
public:
    explicit Lifecycle(Engine& engine);
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Makes an active object at the origin, without a parent, in the current scene generation.
    SceneObject& createObject(std::string name);
    // Puts a just attached component on the start list and on the per-frame lists it needs.
    void registerComponent(Component& c);
    // Runs the creation callback once; an exception reaches the caller.
    void createComponent(Component& c);
    // Destroys after this frame's late calls; a second request is ignored.
    void queueDestroy(SceneObject& o);
    void queueDestroy(Component& c);
    // Destroys now (children first leave with their parent); memory stays until compact().
    void destroyObjectNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    // Keeps a detached component's memory until compact().
    void keepUntilFrameEnd(std::unique_ptr<Component> c);

    // While a batch is open (a scene or template being built), creation callbacks wait;
    // closing the outermost batch runs them in order of addition.
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    bool inBatch() const { return batchDepth_ > 0; }
    void deferCreate(Component& c) { batchCreates_.push_back(&c); }

    // Destroys every root object not marked persistent, with its children (a scene change).
    void destroySceneObjects();
    int sceneGeneration() const { return sceneGeneration_; }
    void nextSceneGeneration() { ++sceneGeneration_; }

    // Live objects, in creation order.
    std::vector<SceneObject*> objects() const;
    std::size_t objectCount() const { return objects_.size() - deadObjects_; }
    const std::vector<std::unique_ptr<SceneObject>>& allObjects() const { return objects_; }

    // The frame's phases.
    void runStarts();
    void runFrameCalls(unsigned which);
    void runDestroys();
    // onApplicationQuit on every live, created component.
    void applicationQuit();
    // Destroys every object.
    void destroyAll();
    // Releases the memory of destroyed objects and components and drops their list entries;
    // returns whether anything was released.
    bool compact();

private:
    Engine& engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::size_t deadObjects_ = 0;
    std::vector<Component*> pendingStarts_;
    // The buffer runStarts walks, kept between frames so that a frame that adds many components
    // does not grow a new list each time.
    std::vector<Component*> startsSpare_;
    std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<Component*> batchCreates_;
    int batchDepth_ = 0;
    int sceneGeneration_ = 0;
};

}  // namespace detail
}  // namespace platform

/*
 * Applies the layer on each update, so a change made elsewhere is put back.
 */
#include "visual/RendererLayer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"

namespace {
// An empty layer name leaves the renderer as it is, and an equal one is not written again.
void pin(platform::Renderer* renderer, const std::string& layer) {
    if (!layer.empty() && renderer && renderer->sortingLayerName != layer) renderer->sortingLayerName = layer;
}
}  // namespace

void RendererLayer::update() { pin(sceneObject().getComponent<platform::Renderer>(), sortingLayer); }

void LineRendererLayer::update() { pin(sceneObject().getComponent<platform::LineRenderer>(), sortingLayer); }

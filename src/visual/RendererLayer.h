/*
 * Two independent components each hold the name of a sorting layer, filled from described data
 * through a setter, and override update to work with it frame by frame.
 */
#pragma once
// Pin the object's renderer (any kind, or its line renderer) to a sorting layer.

#include <string>

#include "platform/core/Component.h"
#include "platform/render/SortingLayers.h"

class RendererLayer : public platform::Component {
    PLATFORM_COMPONENT(RendererLayer)
public:
    std::string sortingLayer;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Pins its object's renderer to a sorting layer.");
        // The value arrives as a SortingLayerName instead of a bare string, so its type says what
        // kind of name it is; only the name member is kept here.
        f.template setter<platform::SortingLayerName>(
            "sortingLayer", [](RendererLayer& r, platform::SortingLayerName n) { r.sortingLayer = n.name; });
    }

protected:
    void update() override;
};

class LineRendererLayer : public platform::Component {
    PLATFORM_COMPONENT(LineRendererLayer)
public:
    std::string sortingLayer;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Pins its object's line renderer to a sorting layer.");
        f.template setter<platform::SortingLayerName>(
            "sortingLayer", [](LineRendererLayer& r, platform::SortingLayerName n) { r.sortingLayer = n.name; });
    }

protected:
    void update() override;
};

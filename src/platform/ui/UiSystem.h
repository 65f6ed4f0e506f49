#pragma once
// The interface's part of the frame. In the UI phase (after the pending starts, before the
// per-frame calls) it finds the top graphic under the pointer over the shown canvases (screen
// canvases first, the highest order on top, then world canvases), raises pointer enter, exit,
// down, up, click and drag, moves the selection on a press, and handles the keyboard: Tab and
// Shift+Tab move the selection, Enter and Space press the selected control, the arrows move a
// slider, and an input field being edited takes the typed text. At the render phase it draws
// the screen canvases over every camera's picture, with a ring around the control selected from
// the keyboard.

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

class Graphic;
class Selectable;

class UiSystem : public EngineSystem, public ScreenOverlay {
public:
    // The running engine's UI system, added to it on first use. Frame thread only; throws
    // std::logic_error when no engine runs.
    static UiSystem& get();

    // The selected control's object, or null. Frame thread only.
    SceneObject* selected() const { return selected_.get(); }
    // Selects the object's control (null clears the selection); the old one is told first.
    // Frame thread only.
    void setSelected(SceneObject* object);
    // The selection was moved with the keyboard, so it is shown with a ring. Frame thread only.
    bool selectionShown() const { return selectionShown_; }

    // The top graphic that catches the pointer at a screen point, or null. Frame thread only.
    Graphic* raycast(Vec2 screen) const;
    // The object under the pointer in the last UI phase, or null. Frame thread only.
    SceneObject* hovered() const { return hovered_.get(); }

    // How many times the layout (the shown canvases' elements in order, with their rectangles)
    // has been worked out. It is kept from frame to frame and worked out again only when a rect
    // transform, an element, a canvas, the hierarchy or the screen changed. Frame thread only.
    std::uint64_t layoutBuilds() const { return layoutBuilds_; }

    // The selectables that Tab walks, in order. Frame thread only.
    std::vector<Selectable*> navigationOrder() const;

    // The UI phase of the frame: pointer, selection and keyboard (see above). Frame thread only.
    void uiEvents() override;
    // Draws the screen canvases, lowest order first, over every camera. Frame thread only.
    void drawOverlay(DrawContext& context) override;
    // Forgets the hovered, pressed and selected controls of the scene that goes. Frame thread only.
    void sceneUnloading() override;

    // Draws one canvas's elements (screen canvases through drawOverlay, world ones as renderers).
    // Frame thread only.
    void drawCanvas(DrawContext& context, const Canvas& canvas) const;

private:
    // One shown canvas as the layout found it: its mode, rectangle and scale then, and its
    // elements in drawing order (those of hidden objects too: whether one is shown is read
    // when it is used), each graphic with its rectangle in canvas units.
    struct CanvasElements {
        Canvas* canvas;
        RenderMode mode;
        Rect rect;
        float scale;
        std::vector<Graphic*> graphics;
        std::vector<Rect> rects;
        std::vector<Selectable*> selectables;
    };
    // Brings the layout up to date: kept while nothing it depends on changed, worked out again
    // otherwise.
    void gather() const;
    bool layoutHolds() const;
    Graphic* raycastGathered(Vec2 screen) const;
    void pointerEvents();
    void keyboardEvents();
    void moveSelection(int step);

    Ref<SceneObject> hovered_;
    Ref<SceneObject> pressed_;
    Ref<SceneObject> dragTarget_;
    Ref<SceneObject> selected_;
    bool selectionShown_ = false;
    Vec2 lastPointer_{-1e9f, -1e9f};
    mutable std::vector<CanvasElements> frame_;
    mutable std::vector<Canvas*> shown_;  // this frame's shown canvases, in order
    std::vector<Selectable*> looks_;      // the controls shown as the phase began
    mutable bool layoutValid_ = false;
    mutable std::uint64_t layoutChanges_ = 0, hierarchyChanges_ = 0;
    mutable std::uint64_t layoutBuilds_ = 0;
};

}  // namespace platform::ui

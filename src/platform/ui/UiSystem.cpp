#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/HierarchyChanges.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutChanges.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

namespace {

// The graphics of a canvas in drawing order: an object's own graphics, then its children's, in
// sibling order.
void collectElements(const SceneObject& object, std::vector<Graphic*>& graphics, std::vector<Selectable*>* selectables) {
    // An inactive object takes its whole subtree out, for drawing as well as for input.
    if (!object.activeInHierarchy()) return;
    for (auto& c : object.components()) {
        // A component listed as a graphic is not listed as a selectable too. Selectables are taken
        // even when disabled, unlike graphics.
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->alive()) graphics.push_back(g);
        else if (selectables)
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->alive()) selectables->push_back(s);
    }
    for (Transform* child : object.transform().children()) {
        // A canvas inside another draws and answers for itself.
        if (child->sceneObject().getComponent<Canvas>()) continue;
        collectElements(child->sceneObject(), graphics, selectables);
    }
}

void collectGraphics(const SceneObject& object, std::vector<Graphic*>& out) { collectElements(object, out, nullptr); }

// The elements of a canvas for the kept layout, in the same order as collectElements, those of
// hidden objects and switched-off graphics too (whether one is shown is read when it is used),
// but only those between their creation and destroy callbacks: a component that never came to
// life gets no destroy callback to tell the layout it is gone. Each object's rectangle is worked
// out from its parent's on the way down, as RectTransform::rectOf works it out on the way up: a
// canvas's own, a rect transform's placement in the parent's, or the parent's whole.
void layoutElements(const SceneObject& object, const Rect& parentRect, bool root, std::vector<Graphic*>& graphics,
                    std::vector<Rect>& rects, std::vector<Selectable*>& selectables) {
    const std::size_t firstGraphic = graphics.size(), firstSelectable = selectables.size();
    const RectTransform* placement = nullptr;
    Rect own = parentRect;
    bool canvas = false;
    for (auto& c : object.components()) {
        Component* component = c.get();
        if (!component) continue;
        if (auto* g = dynamic_cast<Graphic*>(component)) {
            if (g->inLayout()) graphics.push_back(g);
        } else if (auto* s = dynamic_cast<Selectable*>(component)) {
            if (s->inLayout()) selectables.push_back(s);
        } else if (auto* r = dynamic_cast<RectTransform*>(component)) {
            if (!placement) placement = r;
        } else if (auto* cv = dynamic_cast<Canvas*>(component); cv && !canvas) {
            canvas = true;
            own = cv->rect();
        }
    }
    if (canvas && !root) {
        // A canvas inside another draws and answers for itself.
        graphics.resize(firstGraphic);
        selectables.resize(firstSelectable);
        return;
    }
    if (!canvas && placement) own = placeRect(parentRect, placement->anchorMin(), placement->anchorMax(),
                                              placement->anchoredPosition(), placement->sizeDelta(), placement->pivot());
    rects.resize(graphics.size(), own);
    for (Transform* child : object.transform().children())
        layoutElements(child->sceneObject(), own, false, graphics, rects, selectables);
}

bool shown(const Graphic& g) { return g.alive() && g.enabled() && g.sceneObject().activeInHierarchy(); }
bool shown(const Selectable& s) { return s.alive() && s.sceneObject().activeInHierarchy(); }

// The canvas's scale for its screen points (a world canvas's goes through its camera each time).
float screenScale(const Canvas& canvas) { return canvas.renderMode == RenderMode::ScreenSpaceOverlay ? canvas.scaleFactor() : 1.0f; }

// The nearest object from `object` up through its parents (inside the canvas) with an enabled
// component taking H.
template <class H>
SceneObject* handlerObject(SceneObject* object) {
    // The canvas object itself is still tried before the climb ends there, so an event never leaks
    // from a nested canvas into the one around it.
    for (SceneObject* o = object; o;) {
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
        if (o->getComponent<Canvas>()) return nullptr;
        Transform* parent = o->transform().parent();
        o = parent ? &parent->sceneObject() : nullptr;
    }
    return nullptr;
}

// Calls every enabled component of the object that takes H, not just the first. The list is copied
// beforehand because a handler may add or remove components, and the state is asked again right
// before each call because an earlier handler may have changed it.
template <class H, class Call>
void send(SceneObject* object, Call call) {
    if (!object || !object->activeInHierarchy()) return;
    std::vector<Component*> snapshot;
    for (auto& c : object->components()) snapshot.push_back(c.get());
    for (Component* c : snapshot)
        if (auto* h = dynamic_cast<H*>(c); h && c->alive() && c->isActiveAndEnabled())
            Engine::guarded("ui event", [&] { call(*h); });
}

Selectable* selectableOf(SceneObject* object) {
    if (!object) return nullptr;
    return object->getComponent<Selectable>();
}

// A field that is selected but not focused gives null, so the keys then go through the ordinary
// handling of controls.
InputField* editingField(SceneObject* selected) {
    auto* field = selected ? selected->getComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

}  // namespace

UiSystem& UiSystem::get() {
    Engine& engine = Engine::current();
    if (auto* s = engine.system<UiSystem>()) return *s;
    auto system = std::make_shared<UiSystem>();
    engine.addSystem(system);
    return *system;
}

// The selection is switched before either callback, so a handler that reads selected() already
// gets the new object. Selecting the same object again calls nothing.
void UiSystem::setSelected(SceneObject* object) {
    SceneObject* old = selected_.get();
    if (old == object) return;
    selected_ = object;
    if (Selectable* s = selectableOf(old)) Engine::guarded("ui deselect", [&] { s->onDeselect(); });
    if (Selectable* s = selectableOf(object)) Engine::guarded("ui select", [&] { s->onSelect(); });
}

// Gathers afresh, so the answer fits the scene at the moment of the call; this replaces the list
// in frame_.
Graphic* UiSystem::raycast(Vec2 screen) const {
    gather();
    return raycastGathered(screen);
}

bool UiSystem::layoutHolds() const {
    if (!layoutValid_ || layoutChanges_ != LayoutChanges::count() || hierarchyChanges_ != HierarchyChanges::count() ||
        shown_.size() != frame_.size())
        return false;
    // A canvas shown or hidden, reordered, switched to the other mode, resized, or the screen
    // (or the product's reference resolution) giving it another scale.
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const Canvas& c = *shown_[i];
        const CanvasElements& e = frame_[i];
        if (e.canvas != &c || e.mode != c.renderMode || e.scale != screenScale(c) || !(e.rect == c.rect())) return false;
    }
    return true;
}

void UiSystem::gather() const {
    Canvas::active(shown_);
    if (layoutHolds()) return;
    ++layoutBuilds_;
    frame_.clear();
    for (Canvas* canvas : shown_) {
        CanvasElements e{canvas, canvas->renderMode, canvas->rect(), screenScale(*canvas), {}, {}, {}};
        layoutElements(canvas->sceneObject(), Rect{}, true, e.graphics, e.rects, e.selectables);
        frame_.push_back(std::move(e));
    }
    layoutChanges_ = LayoutChanges::count();
    hierarchyChanges_ = HierarchyChanges::count();
    layoutValid_ = true;
}

Graphic* UiSystem::raycastGathered(Vec2 screen) const {
    // Screen canvases lie over world ones; a higher order over a lower one.
    for (RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::WorldSpace}) {
        for (auto e = frame_.rbegin(); e != frame_.rend(); ++e) {
            if (e->mode != mode) continue;
            std::optional<Vec2> p;
            if (mode == RenderMode::ScreenSpaceOverlay) p = Vec2{screen.x / e->scale, screen.y / e->scale};
            else p = e->canvas->screenToCanvas(screen);
            if (!p) continue;
            for (std::size_t i = e->graphics.size(); i-- > 0;) {
                Graphic* g = e->graphics[i];
                if (!g->raycastTarget || !shown(*g)) continue;
                const Rect& r = e->rects[i];
                if (p->x >= r.x && p->x <= r.x + r.width && p->y >= r.y && p->y <= r.y + r.height) return g;
            }
        }
    }
    return nullptr;
}

std::vector<Selectable*> UiSystem::navigationOrder() const {
    auto canvases = Canvas::active();
    // The top screen canvas that has a control to use is the one the keyboard works in (a canvas
    // shown over others is modal); without one, the world canvases.
    auto usable = [](Canvas* canvas) {
        std::vector<Selectable*> out;
        for (Selectable* s : canvas->sceneObject().getComponentsInChildren<Selectable>())
            if (s->isInteractable() && s->alive()) out.push_back(s);
        return out;
    };
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        auto found = usable(*it);
        if (!found.empty()) return found;
    }
    std::vector<Selectable*> out;
    // World canvases do not shut each other out: their usable controls are joined into one walk.
    for (Canvas* c : canvases)
        if (c->renderMode == RenderMode::WorldSpace) {
            auto found = usable(c);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}

void UiSystem::moveSelection(int step) {
    auto order = navigationOrder();
    if (order.empty()) return;
    selectionShown_ = true;
    SceneObject* current = selected_.get();
    auto it = std::find_if(order.begin(), order.end(), [&](Selectable* s) { return &s->sceneObject() == current; });
    std::size_t next;
    // With nothing selected, or a selection that is not in the walk, going forward starts at the
    // first control and going back at the last.
    if (it == order.end()) {
        next = step > 0 ? 0 : order.size() - 1;
    } else {
        const auto n = static_cast<long long>(order.size());
        // Wraps at both ends. Adding n keeps the left side of the last % from being negative: of 4
        // controls, step -1 from index 0 gives (0 - 1 + 4) % 4 = 3.
        next = static_cast<std::size_t>(((it - order.begin()) + step % n + n) % n);
    }
    setSelected(&order[next]->sceneObject());
}

void UiSystem::uiEvents() {
    if (!Engine::exists()) return;
    // A selection that went away (its object hidden or destroyed) is dropped.
    if (SceneObject* s = selected_.get(); s && !s->activeInHierarchy()) setSelected(nullptr);
    gather();
    // Elements shown by this frame's handlers take their look in the next phase.
    looks_.clear();
    for (const auto& e : frame_)
        for (Selectable* s : e.selectables)
            if (shown(*s)) looks_.push_back(s);
    pointerEvents();
    keyboardEvents();
    SceneObject* selected = selected_.get();
    for (Selectable* s : looks_) s->applyLook(&s->sceneObject() == selected);
}

void UiSystem::pointerEvents() {
    const Vec3 p3 = Input::mousePosition();
    const Vec2 pos{p3.x, p3.y};
    PointerEventData data{pos, 0};
    Graphic* hit = raycastGathered(pos);
    SceneObject* hitObject = hit ? &hit->sceneObject() : nullptr;

    // Hover follows the object that takes the enter event, not the graphic hit. Moving from a
    // button's label to its background raises nothing as long as both lead to the same object.
    SceneObject* enter = handlerObject<IPointerEnterHandler>(hitObject);
    SceneObject* exitTarget = handlerObject<IPointerExitHandler>(hovered_.get());
    if (enter != hovered_.get() || (hovered_.get() && !hovered_->activeInHierarchy())) {
        // Exit is sent while hovered() still gives the old object; enter handlers already see the
        // new one.
        if (SceneObject* old = hovered_.get(); old && old != enter)
            send<IPointerExitHandler>(exitTarget ? exitTarget : old, [&](IPointerExitHandler& h) { h.onPointerExit(data); });
        hovered_ = enter;
        if (enter) send<IPointerEnterHandler>(enter, [&](IPointerEnterHandler& h) { h.onPointerEnter(data); });
    }

    if (Input::getMouseButtonDown(0)) {
        SceneObject* down = handlerObject<IPointerDownHandler>(hitObject);
        SceneObject* clickable = handlerObject<IPointerClickHandler>(hitObject);
        // The press selects the control under it (nothing under it: no selection), before the
        // frame's per-frame calls see it.
        SceneObject* selectable = handlerObject<Selectable>(hitObject);
        // A press on a graphic with no control at or above it, such as a plain panel, leaves the
        // selection alone.
        if (selectable || !hitObject) setSelected(selectable);
        selectionShown_ = false;
        // The click taker is preferred because the release is compared with it. The object that
        // took the press stands in only where nothing is clickable, so that it still gets its
        // pointer up.
        pressed_ = clickable ? clickable : down;
        dragTarget_ = handlerObject<IDragHandler>(hitObject);
        if (down) send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(data); });
        lastPointer_ = pos;
    } else if (Input::getMouseButton(0) && dragTarget_ && (pos.x != lastPointer_.x || pos.y != lastPointer_.y)) {
        send<IDragHandler>(dragTarget_.get(), [&](IDragHandler& h) { h.onDrag(data); });
        lastPointer_ = pos;
    }

    // Not an else of the press: a press and release within one frame are both handled.
    if (Input::getMouseButtonUp(0)) {
        SceneObject* pressed = pressed_.get();
        if (pressed) {
            if (SceneObject* up = handlerObject<IPointerUpHandler>(pressed))
                send<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.onPointerUp(data); });
            // A click needs the release to lead to the same object as the press. Pressing a button
            // and letting go elsewhere gives it pointer up but no click.
            if (handlerObject<IPointerClickHandler>(hitObject) == pressed)
                send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.onPointerClick(data); });
        }
        pressed_ = nullptr;
        dragTarget_ = nullptr;
    }
}

void UiSystem::keyboardEvents() {
    const bool shift = Input::getKey(KeyCode::LeftShift) || Input::getKey(KeyCode::RightShift);
    const bool enter = Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::KeypadEnter);
    if (InputField* field = editingField(selected_.get())) {
        // An edit takes the keys: Enter ends it, Tab ends it and moves on, the arrows move the caret.
        field->processKeys();
        if (Input::getKeyDown(KeyCode::LeftArrow)) field->onMove(-1, 0);
        if (Input::getKeyDown(KeyCode::RightArrow)) field->onMove(1, 0);
        // processKeys has run by now, so keys of this same frame reach the field before the edit
        // ends.
        if (enter) field->deactivateInputField();
        if (Input::getKeyDown(KeyCode::Tab)) {
            field->deactivateInputField();
            moveSelection(shift ? -1 : 1);
        }
        // Without this return, the Enter that closed the edit would go on to the submit step
        // below.
        return;
    }
    if (Input::getKeyDown(KeyCode::Tab)) {
        moveSelection(shift ? -1 : 1);
        return;
    }
    Selectable* current = selectableOf(selected_.get());
    // A control that cannot be used gets no keys. It is not in navigationOrder() either, so an
    // arrow then starts from the first or last control.
    if (current && !current->isInteractable()) current = nullptr;
    if (enter || Input::getKeyDown(KeyCode::Space)) {
        if (current) {
            selectionShown_ = true;
            Engine::guarded("ui submit", [&] { current->onSubmit(); });
        }
        return;
    }
    struct Arrow {
        KeyCode key;
        int dx, dy;
    };
    for (Arrow a : {Arrow{KeyCode::LeftArrow, -1, 0}, Arrow{KeyCode::RightArrow, 1, 0}, Arrow{KeyCode::UpArrow, 0, 1},
                    Arrow{KeyCode::DownArrow, 0, -1}}) {
        if (!Input::getKeyDown(a.key)) continue;
        bool used = false;
        // The control is offered the arrow first, and the selection moves only if it reports the
        // arrow unused. Right and down both work out to step 1, left and up to -1.
        if (current) Engine::guarded("ui move", [&] { used = current->onMove(a.dx, a.dy); });
        if (used) selectionShown_ = true;
        // Up and left go back through the controls, down and right on.
        else if (current || !navigationOrder().empty()) moveSelection(a.dx + (-a.dy) > 0 ? 1 : -1);
    }
}

void UiSystem::drawCanvas(DrawContext& context, const Canvas& canvas) const {
    UiPainter painter(context, canvas);
    auto paint = [&](Graphic* g, const Rect& area) {
        try {
            g->paint(painter, area);
        } catch (...) {
            Log::exception(std::current_exception(), g->typeName());
        }
    };
    // A shown canvas draws from the kept layout; one that is not shown (drawn by a caller of
    // its own) from its elements as they are.
    gather();
    auto laidOut = std::find_if(frame_.begin(), frame_.end(), [&](const CanvasElements& e) { return e.canvas == &canvas; });
    if (laidOut != frame_.end()) {
        for (std::size_t i = 0; i < laidOut->graphics.size(); ++i)
            if (Graphic* g = laidOut->graphics[i]; shown(*g)) paint(g, laidOut->rects[i]);
    } else {
        std::vector<Graphic*> graphics;
        collectGraphics(canvas.sceneObject(), graphics);
        for (Graphic* g : graphics) paint(g, RectTransform::rectOf(g->sceneObject()));
    }
    SceneObject* selected = selected_.get();
    if (!selected || !selected->activeInHierarchy()) return;
    auto* rect = selected->getComponent<RectTransform>();
    if (!rect || rect->canvas() != &canvas) return;
    if (auto* field = selected->getComponent<InputField>()) field->paintCaret(painter);
    if (selectionShown_) {
        // The keyboard's place: a ring around the selected control.
        const float w = 5;
        Rect r = rect->rect();
        painter.outline({r.x - 2 * w, r.y - 2 * w, r.width + 4 * w, r.height + 4 * w}, w, Color::bytes(0xff, 0xc8, 0x1e));
    }
}

void UiSystem::drawOverlay(DrawContext& context) {
    for (Canvas* canvas : Canvas::active())
        if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) drawCanvas(context, *canvas);
}

// The references are cleared directly, not through setSelected, so no exit or deselect handler
// runs while the scene goes.
void UiSystem::sceneUnloading() {
    hovered_ = nullptr;
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    selected_ = nullptr;
    selectionShown_ = false;
}

}  // namespace platform::ui

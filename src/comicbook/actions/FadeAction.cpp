/*
 * Fades one sprite together with the renderers below it. Init() records the colours and collects
 * the companions, DoAction() starts one tween for each renderer, and ForceFinish() brings them to
 * their end. Only the tween of ObjectToFade reports completion, so the companions never drive the
 * slide. The companion list is built once at Init and holds references that are tested before each
 * use.
 */
#include "comicbook/actions/FadeAction.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/text/TextRenderer.h"
#include "platform/tween/RendererTweens.h"

namespace ComicBook::Actions {

namespace {

using platform::Color;
using platform::Renderer;
using platform::SpriteRenderer;
using platform::TextRenderer;

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color colourOf(const Renderer& r) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(&r)) return s->color;
    if (auto* t = dynamic_cast<const TextRenderer*>(&r)) return t->color;
    return Color::white();
}

void setColour(Renderer& r, Color c) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(&r)) s->color = c;
    if (auto* t = dynamic_cast<TextRenderer*>(&r)) t->color = c;
}

// The tween overloads need the concrete renderer type, hence the casts. Another kind of renderer
// would get an empty tween, but collectBelow gathers only these two kinds.
platform::Tween colourTween(Renderer& r, Color end, float seconds) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(&r)) return platform::tween::color(*s, end, seconds);
    if (auto* t = dynamic_cast<TextRenderer*>(&r)) return platform::tween::color(*t, end, seconds);
    return {};
}

// The sprite and text renderers of the objects below `parent` whose own active flag is set,
// stopping at an inactive object, depth first in sibling order.
void collectBelow(const platform::Transform& parent, std::vector<Renderer*>& out) {
    for (platform::Transform* child : parent.children()) {
        platform::SceneObject& object = child->sceneObject();
        if (!object.activeSelf()) continue;
        for (auto& component : object.components())
            if (dynamic_cast<SpriteRenderer*>(component.get()) || dynamic_cast<TextRenderer*>(component.get()))
                out.push_back(static_cast<Renderer*>(component.get()));
        collectBelow(*child, out);
    }
}

}  // namespace

void FadeAction::Init() {
    companions_.clear();
    if (!ObjectToFade) return;
    // The colours must be read before applyStart overwrites them. The renderer's own alpha is
    // replaced, not scaled: a sprite at alpha 0.5 with targetAlpha 1 ends at 1.
    startColor = withAlpha(ObjectToFade->color, startAlpha);
    endColor = withAlpha(ObjectToFade->color, targetAlpha);
    std::vector<Renderer*> below;
    collectBelow(ObjectToFade->sceneObject().transform(), below);
    for (Renderer* r : below) companions_.push_back({r, colourOf(*r), {}});
    if (moveToStartOnPlay) applyStart();
}

// Uses ObjectToFade without a test, so callers must have checked it.
void FadeAction::applyStart() {
    ObjectToFade->color = startColor;
    for (auto& c : companions_)
        if (c.renderer) setColour(*c.renderer, withAlpha(c.colour, startAlpha));
}

float FadeAction::DoAction() {
    if (!ObjectToFade) return 0;
    if (!moveToStartOnPlay) applyStart();
    // The companions go first, so that a skip has them at their end before the completion.
    for (auto& c : companions_) {
        if (!c.renderer) continue;
        c.tween = colourTween(*c.renderer, withAlpha(c.colour, targetAlpha), LengthPerLoop);
        shapeCompanion(c.tween);
    }
    platform::Ref<FadeAction> self(this);
    return shape(platform::tween::color(*ObjectToFade, endColor, LengthPerLoop), [self] {
        if (self) self->DispatchComplete();
    });
}

std::string FadeAction::SanityCheck() {
    // An empty answer from loopingSanity means no objection, whereas this method itself reports
    // success with SANE.
    if (auto looping = loopingSanity(WaitToFinishBeforeNextAction); !looping.empty()) return looping;
    if (!ObjectToFade) return kNoTarget;
    return std::string(SANE);
}

void FadeAction::ForceFinish() {
    if (!tweenMade() && ObjectToFade) {
        // Skipped with its group before it started: it still ends at its target alpha.
        if (!moveToStartOnPlay) applyStart();
        for (auto& c : companions_)
            if (c.renderer) jumpToEnd(colourTween(*c.renderer, withAlpha(c.colour, targetAlpha), LengthPerLoop));
        // This tween is made without the callback that DoAction attaches, so it does not dispatch
        // completion; the slide moves on by itself after a skip.
        jumpToEnd(platform::tween::color(*ObjectToFade, endColor, LengthPerLoop));
        return;
    }
    for (auto& c : companions_) c.tween.kill(true);
    finishTween();
}

}  // namespace ComicBook::Actions

/*
 * Fades a black sprite in and out by tweening its colour between transparent and black.
 * CreateFadeScreen() builds the object with its renderer; FadeIn() and FadeOut() then move
 * currentState through IN_TRANSITION to VISIBLE or INVISIBLE, raising FadeEvent at each change.
 * FadeInOut() chains the two in a routine. One fade runs at a time, and KillFade() ends the
 * screen's use for good, because refused() turns down later calls.
 */
#include "navigation/FadeScreen.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tween/RendererTweens.h"

using platform::Color;
using platform::Log;

FadeScreen& FadeScreen::CreateFadeScreen(FadeState initialState, const std::string& layerName) {
    auto& object = platform::SceneObject::create("FadeScreen");
    auto& screen = object.addComponent<FadeScreen>();
    screen.currentState = initialState;
    screen.layerName = layerName;
    auto& renderer = object.addComponent<platform::SpriteRenderer>();
    auto texture = platform::Texture::create(1, 1, {platform::Rgba{0, 0, 0, 255}});
    renderer.sprite = platform::Sprite::create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 100);
    renderer.sortingLayerName = layerName;
    screen.sRenderer = platform::Ref<platform::SpriteRenderer>(renderer);
    object.transform().setLocalScale({3552, 2000, 1});
    // An invisible screen is kept inactive as well as transparent; FadeIn() and FadeOut() activate
    // it again.
    if (initialState == FadeState::INVISIBLE) {
        renderer.color = screen.transparent;
        object.setActive(false);
    } else {
        renderer.color = Color::black();
    }
    return screen;
}

bool FadeScreen::refused() {
    if (Killed) {
        Log::warning("Fade screen instance cannot be re-used after kill! Method call will be ignored!");
        return true;
    }
    if (currentState == FadeState::IN_TRANSITION) {
        Log::warning("Cannot start new fade operation because one is already in progress!");
        return true;
    }
    return false;
}

void FadeScreen::setColor(Color c) {
    if (auto* r = sRenderer.get()) r->color = c;
}

void FadeScreen::setState(FadeState s) {
    currentState = s;
    FadeEvent.raise(*this, s);
}

void FadeScreen::FadeIn(float speed) {
    if (refused()) return;
    setColor(transparent);
    sceneObject().setActive(true);
    setState(FadeState::IN_TRANSITION);
    if (!sRenderer) return;
    tween_ = platform::tween::color(*sRenderer, Color::black(), speed)
                 .setEase(platform::Ease::Linear)
                 .onComplete([this] { setState(FadeState::VISIBLE); });
}

void FadeScreen::FadeOut(float speed) {
    if (refused()) return;
    setColor(Color::black());
    sceneObject().setActive(true);
    setState(FadeState::IN_TRANSITION);
    if (!sRenderer) return;
    tween_ = platform::tween::color(*sRenderer, transparent, speed)
                 .setEase(platform::Ease::Linear)
                 .onComplete([this] {
                     // The state is set and the object deactivated before the event is raised, so
                     // a handler may start a new fade at once: refused() lets it through, and the
                     // object it activates is not switched off afterwards.
                     currentState = FadeState::INVISIBLE;
                     sceneObject().setActive(false);
                     FadeEvent.raise(*this, FadeState::INVISIBLE);
                 });
}

void FadeScreen::FadeInOut(float speed, float delay) {
    if (refused()) return;
    setColor(transparent);
    sceneObject().setActive(true);
    startRoutine(InOut(this, speed, delay));
}

platform::Routine FadeScreen::InOut(FadeScreen* self, float speed, float delay) {
    if (!self->Killed) self->FadeIn(speed);
    // speed is the length of the fade in seconds, so with speed 1 and delay 2 the wait is 3
    // seconds: one fading in and two fully black.
    co_yield platform::waitSeconds(delay + speed);
    co_yield platform::waitEndOfFrame();  // the fade-in has completed by now
    // Killed is tested again because KillFade() may have been called during the waits.
    if (!self->Killed) self->FadeOut(speed);
}

void FadeScreen::KillFade(FadeState stateAfterKill, bool triggerEvent) {
    // Thrown before anything is changed; a killed screen must rest in VISIBLE or INVISIBLE, as no
    // tween remains to finish a transition.
    if (stateAfterKill == FadeState::IN_TRANSITION) throw std::invalid_argument("Invalid state for kill!");
    // The tween goes first, so that the colour and state set below are the ones that last.
    tween_.kill(true);
    setColor(stateAfterKill == FadeState::INVISIBLE ? transparent : Color::black());
    Killed = true;
    currentState = stateAfterKill;
    if (triggerEvent) FadeEvent.raise(*this, stateAfterKill);
}

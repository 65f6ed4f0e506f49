/*
 * Fades a group of sprites and an optional text between invisible and opaque, and reports the end
 * of each fade through FadeDone. SetColor drives both directions: a fade in ends with state 1,
 * while a fade out starts once the given load operation is done and ends with state 0 and the
 * destruction of the object. Pointer capture goes off when the fade in starts and, depending on
 * scene and settings, back on after the fade out. Text has to be added before a fade starts,
 * because SetColor tweens only what exists at that moment.
 */
#include "navigation/LoadingScreen.h"

#include <stdexcept>

#include "navigation/LoadingScreenTextConfig.h"
#include "input/MouseEventProccessor.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextRenderer.h"
#include "platform/tween/RendererTweens.h"

using platform::Color;

namespace {
// Both colours are white and differ only in alpha, so a fade does not tint the sprites: halfway it
// stands at {1, 1, 1, 0.5}.
constexpr Color kShown{1, 1, 1, 1};
constexpr Color kHidden{1, 1, 1, 0};
}  // namespace

platform::SpriteRenderer* LoadingScreen::animRenderer() const {
    return animObject ? animObject->getComponent<platform::SpriteRenderer>() : nullptr;
}

void LoadingScreen::onCreate() {
    for (auto& c : characters)
        if (c) c->color = kHidden;
    if (bg) bg->color = kHidden;
    if (auto* anim = animRenderer()) anim->color = kHidden;
    // The object has to outlive the old scene, since the wait for the load and the fade out run on
    // it after the change.
    sceneObject().setPersistent();
}

void LoadingScreen::update() {
    // Covers the view wherever the camera is.
    if (auto* camera = platform::Camera::main()) {
        platform::Vec3 c = camera->transform().position();
        // Only x and y follow the camera: with the camera at (3, 2, -10) the screen sits at (3, 2,
        // 0).
        transform().setPosition({c.x, c.y, 0});
    }
}

void LoadingScreen::SetColor(Color target) {
    using platform::Ease;
    for (auto& c : characters)
        if (c) platform::tween::color(*c, target, duration).setEase(Ease::Linear);
    if (_textMesh) {
        // The text keeps its own configured colour and takes only the alpha of the target, so {1,
        // 0.5, 0, 0} fades in to {1, 0.5, 0, 1}.
        Color own = _textMesh->color;
        platform::tween::color(*_textMesh, Color{own.r, own.g, own.b, target.a}, duration).setEase(Ease::Linear);
    }
    if (auto* anim = animRenderer()) platform::tween::color(*anim, target, duration).setEase(Ease::Linear);
    auto done = [this, target] {
        if (target == kShown) FadeDone.raise(*this, 1);
        else fadeOutEnd();
    };
    // The callback hangs on this one tween, as all of them last equally long; on each character's
    // tween it would raise FadeDone several times per fade.
    if (bg) platform::tween::color(*bg, target, duration).setEase(Ease::Linear).onComplete(done);
    else invoke(done, duration);  // a template without a background still ends its fades
}

void LoadingScreen::startFadeIn() {
    // No clicks reach the scene during the change.
    MouseEventProccessor::Instance().setCaptureEvents(false);
    SetColor(kShown);
}

void LoadingScreen::startFadeOut(std::shared_ptr<const platform::AsyncOperation> op) {
    startRoutine(WaitForLoad(this, std::move(op)));
}

// A null operation counts as loaded, so the fade out then starts without waiting.
platform::Routine LoadingScreen::WaitForLoad(LoadingScreen* self, std::shared_ptr<const platform::AsyncOperation> op) {
    while (op && !op->isDone()) co_yield platform::waitEndOfFrame();
    self->SetColor(kHidden);
}

void LoadingScreen::fadeOutEnd() {
    // "Interface" and offline-video runs set their own pointer capture.
    const std::string& scene = platform::Engine::current().scenes().activeSceneName();
    auto* settings = VetraUtils::Data::SettingsFactory::Settings();
    bool offline = settings && settings->OfflineVideoStorage();
    if (scene != "Interface" && !offline) MouseEventProccessor::Instance().setCaptureEvents(true);
    // Listeners are told before the object is destroyed, because they receive a reference to this
    // screen.
    FadeDone.raise(*this, 0);
    platform::destroy(sceneObject());
}

void LoadingScreen::ShowLoadingText() {
    LoadingScreenTextConfig config = LoadingScreenTextConfig::GetConfig();
    // The text borrows the sorting layer of the first renderer found: background, then animation,
    // then the first character.
    platform::SpriteRenderer* source = bg.get();
    if (!source) source = animRenderer();
    if (!source && !characters.empty()) source = characters.front().get();
    if (!source) throw std::runtime_error("No sprite renderer to copy sorting layer from");

    auto& object = platform::SceneObject::create("LoadingText");
    object.transform().setParent(&transform(), false);
    auto& text = object.addComponent<platform::TextRenderer>();
    text.sortingLayerName = source->sortingLayerName;
    text.sortingOrder = config.SortingOrder;
    text.alignment = config.GetAlignment();
    // Starts at alpha 0 like the sprites, so the next fade in brings the text up with them.
    text.color = Color{config.TextColor.r, config.TextColor.g, config.TextColor.b, 0};
    text.text = config.Text;
    text.fontSize = static_cast<float>(config.FontSize);
    object.transform().setPosition({config.Position.x, config.Position.y, config.Position.z});
    text.boxSize = {config.Width, config.Height};
    _textMesh = platform::Ref<platform::TextRenderer>(text);
}

#pragma once
// The navigator's loading screen: a template of sprites that fades in over the old scene, stays
// through the scene change, waits for the new scene and fades out over it.

#include <vector>

#include "navigation/ILoadingScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/routine/Routine.h"

namespace platform {
class SpriteRenderer;
class TextRenderer;
class SceneObject;
}  // namespace platform

class LoadingScreen : public platform::Component, public ILoadingScreen {
    PLATFORM_COMPONENT(LoadingScreen)
public:
    float duration = 0.5f;
    platform::Ref<platform::SpriteRenderer> bg;
    std::vector<platform::Ref<platform::SpriteRenderer>> characters;
    platform::Ref<platform::SceneObject> animObject;
    platform::Ref<platform::TextRenderer> _textMesh;

    void startFadeIn() override;
    void startFadeOut(std::shared_ptr<const platform::AsyncOperation> op) override;
    void ShowLoadingText() override;
    float getDuration() const override { return duration; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The loading screen between scenes: fades in, waits for the load, fades out.");
        f.field("duration", &LoadingScreen::duration);
        f.field("bg", &LoadingScreen::bg);
        f.field("characters", &LoadingScreen::characters);
        f.field("animObject", &LoadingScreen::animObject);
    }

protected:
    void onCreate() override;
    void update() override;

private:
    void SetColor(platform::Color target);
    void fadeOutEnd();
    platform::SpriteRenderer* animRenderer() const;
    static platform::Routine WaitForLoad(LoadingScreen* self, std::shared_ptr<const platform::AsyncOperation> op);
};

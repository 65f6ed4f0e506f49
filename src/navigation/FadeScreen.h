#pragma once
// A black full-screen overlay that scenes create and fade in, out, or in and out again.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/routine/Routine.h"
#include "platform/reflection/Enum.h"
#include "platform/tween/Tween.h"

namespace platform {
class SpriteRenderer;
}

enum class FadeState { VISIBLE = 0, INVISIBLE = 1, IN_TRANSITION = 2 };

template <>
struct platform::EnumNames<FadeState> {
    static constexpr std::pair<std::string_view, FadeState> values[] = {
        {"VISIBLE", FadeState::VISIBLE}, {"INVISIBLE", FadeState::INVISIBLE}, {"IN_TRANSITION", FadeState::IN_TRANSITION}};
};

class FadeScreen : public platform::Component {
    PLATFORM_COMPONENT(FadeScreen)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A black full-screen overlay that fades in and out.");
    }

    using FadeDeleage = platform::Event<FadeScreen&, FadeState>;

    // A "FadeScreen" object at the origin covering 35.52 x 20 world units on the sorting layer.
    static FadeScreen& CreateFadeScreen(FadeState initialState, const std::string& layerName);

    void FadeIn(float speed);
    void FadeOut(float speed);
    // In, `delay` seconds black, out again.
    void FadeInOut(float speed, float delay);
    // Ends the screen's use for good; std::invalid_argument for IN_TRANSITION.
    void KillFade(FadeState stateAfterKill, bool triggerEvent);

    FadeState CurrentState() const { return currentState; }
    FadeDeleage FadeEvent;

    FadeState currentState = FadeState::INVISIBLE;
    platform::Ref<platform::SpriteRenderer> sRenderer;
    std::string layerName;
    platform::Color transparent{0, 0, 0, 0};
    bool Killed = false;

private:
    bool refused();
    void setColor(platform::Color c);
    void setState(FadeState s);
    static platform::Routine InOut(FadeScreen* self, float speed, float delay);
    platform::Tween tween_;
};

#pragma once
// Fades a sprite renderer, and the sprite and text renderers on its active descendants, from
// startAlpha to targetAlpha. Only the alpha changes: each renderer keeps the colour it had when
// the scene started. With moveToStartOnPlay the renderers take startAlpha when the scene starts,
// so a picture of a later slide stays hidden while earlier slides play; otherwise when the action
// starts. The action ends when the fade of ObjectToFade ends; a skip makes every fade jump to its
// end.
//
// Descendants count when their own active flag and those of the objects between them and
// ObjectToFade are set at scene start, also when ObjectToFade's object itself is still inactive:
// a panel switched on later fades with all that is drawn on it.

#include <string>
#include <vector>

#include "comicbook/ComicBookAction.h"
#include "comicbook/actions/TweenSettings.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace ComicBook::Actions {

class FadeAction : public ComicBookAction, public TweenSettings {
    PLATFORM_COMPONENT(FadeAction)
public:
    platform::Ref<platform::SpriteRenderer> ObjectToFade;
    bool moveToStartOnPlay = true;
    float startAlpha = 0;
    float targetAlpha = 1;

    // ObjectToFade's colour at scene start with startAlpha and with targetAlpha (Init makes them).
    platform::Color startColor{};
    platform::Color endColor{};

    // Reads the colours of ObjectToFade and its active descendants' renderers; gives them
    // startAlpha when moveToStartOnPlay is set.
    void Init() override;
    // startAlpha now unless Init gave it; then the fades. Returns the length of all passes
    // (infinite for endless loops).
    float DoAction() override;
    // SANE, or why the action cannot run: it would loop for ever while the slide waits, or it
    // has nothing to fade.
    std::string SanityCheck() override;
    void ForceFinish() override;

    static constexpr const char* kNoTarget = "ObjectToFade is not set, there is nothing to fade!";

    // The renderers below ObjectToFade that fade with it (after Init).
    std::size_t companionCount() const { return companions_.size(); }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A comic-book action: fades a sprite and what is drawn below it from one alpha to another.");
        ComicBookAction::describeFields(f);
        f.field("ObjectToFade", &FadeAction::ObjectToFade);
        f.field("moveToStartOnPlay", &FadeAction::moveToStartOnPlay);
        f.field("startAlpha", &FadeAction::startAlpha)
            .note("0 (clear) to 1 (opaque)");
        f.field("targetAlpha", &FadeAction::targetAlpha)
            .note("0 (clear) to 1 (opaque)");
        TweenSettings::describeTweenFields<FadeAction>(f);
    }

private:
    // A renderer below ObjectToFade, with its colour at scene start and its own fade.
    struct Companion {
        platform::Ref<platform::Renderer> renderer;
        platform::Color colour;
        platform::Tween tween;
    };
    void applyStart();

    std::vector<Companion> companions_;
};

}  // namespace ComicBook::Actions

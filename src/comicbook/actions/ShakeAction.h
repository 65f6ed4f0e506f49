#pragma once
// Shakes a scene object's position, rotation or scale about where it stands, by up to
// shakeAmmount per axis (units, degrees or scale), ten swings a second, in directions that
// stray up to 90 degrees, dying down towards the end; the object ends where it started. It has
// no start state. The action ends when the shake ends; a skip ends the shake at once.

#include <cstdint>
#include <string>

#include "comicbook/ComicBookAction.h"
#include "comicbook/actions/TweenSettings.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vec3.h"
#include "platform/reflection/Enum.h"

namespace ComicBook::Actions {

enum class ShakeType : std::int32_t { POSITION = 0, ROTATION = 1, SCALE = 2 };

class ShakeAction : public ComicBookAction, public TweenSettings {
    PLATFORM_COMPONENT(ShakeAction)
public:
    platform::Ref<platform::SceneObject> ObjectToAnimate;
    platform::Vec3 shakeAmmount{};
    ShakeType shakeType = ShakeType::POSITION;

    // Starts the shake; returns the length of all passes (infinite for endless loops).
    float DoAction() override;
    // SANE, or why the action cannot run: it would loop for ever while the slide waits, or it
    // has nothing to shake.
    std::string SanityCheck() override;
    void ForceFinish() override;

    static constexpr const char* kNoTarget = "ObjectToAnimate is not set, there is nothing to shake!";

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A comic-book action: shakes an object's position, rotation or scale about where it stands.");
        ComicBookAction::describeFields(f);
        f.field("ObjectToAnimate", &ShakeAction::ObjectToAnimate);
        f.field("shakeAmmount", &ShakeAction::shakeAmmount)
            .note("per axis: world units, degrees or scale, as shakeType says");
        f.field("shakeType", &ShakeAction::shakeType);
        TweenSettings::describeTweenFields<ShakeAction>(f);
    }
};

}  // namespace ComicBook::Actions

template <>
struct platform::EnumNames<ComicBook::Actions::ShakeType> {
    using T = ComicBook::Actions::ShakeType;
    static constexpr std::pair<std::string_view, T> values[] = {
        {"POSITION", T::POSITION}, {"ROTATION", T::ROTATION}, {"SCALE", T::SCALE}};
};

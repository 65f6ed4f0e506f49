#pragma once
// One of the video screen's controls that slide in and out together: it rests at its visible or
// its hidden position and slides between them at a steady speed, from wherever it is.

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/tween/Tween.h"
#include "visual/TimeCalculator.h"

class VideoControlElement : public platform::Component {
    PLATFORM_COMPONENT(VideoControlElement)
public:
    // Anchored positions on an interface canvas (z ignored), world positions otherwise.
    platform::Vec3 visiblePosition;
    platform::Vec3 hiddenPosition;
    // Towards (or at) the visible position.
    bool showing = true;
    // The slide in progress (empty: none).
    platform::Tween moveTween;
    // The full distance between the two positions, covered in the speed's seconds.
    std::optional<TimeCalculator> tCalc;

    // Slides to the visible (Show) or hidden (Hide) position; `speed` is the seconds of a full
    // slide. std::invalid_argument "Distance and/or time cannot be 0" when the positions
    // coincide or the speed is 0.
    void Show(float speed);
    void Hide(float speed);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("One control of the video screen that slides between its visible and hidden positions.");
        f.field("visiblePosition", &VideoControlElement::visiblePosition)
            .note("canvas units (its anchored position) on a canvas, else a world position");
        f.field("hiddenPosition", &VideoControlElement::hiddenPosition)
            .note("where it rests when hidden, in the same terms as visiblePosition");
        f.field("showing", &VideoControlElement::showing);
    }
    // What `magazine --check` asks of it beyond reading its fields (VideoChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

private:
    void slideTo(platform::Vec3 target, float speed);
};

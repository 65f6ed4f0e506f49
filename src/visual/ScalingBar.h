/*
 * Stores a percentage, the axis it applies to and the original scale per axis, so a new size can
 * be derived from the original rather than from the last result: 25 percent of an original 2 is
 * 0.5.
 */
#pragma once
// A progress bar that scales along one axis to a percentage of its authored scale.

#include <cstdint>
#include <limits>
#include <map>

#include "platform/core/Component.h"
#include "platform/reflection/Enum.h"

class ScalingBar : public platform::Component {
    PLATFORM_COMPONENT(ScalingBar)
public:
    enum class ScaleOn { X = 0, Y = 1 };

    ScaleOn scaleType = ScaleOn::Y;

    float precentage() const { return _precentage; }
    // Kept within 0..100.
    void setPrecentage(float value);

    // Two plain int arguments convert equally well to this overload and the float one, so such a
    // call is ambiguous; cast them first.
    static float calculatePrecentage(std::int64_t current, std::int64_t total);
    static float calculatePrecentage(float current, float total);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A progress bar that scales along one axis to a percentage of its authored scale.");
        f.field("_precentage", &ScalingBar::_precentage);
        f.field("scaleType", &ScalingBar::scaleType);
    }

protected:
    void onCreate() override;
    void update() override;

private:
    float _precentage = 0;
    std::map<ScaleOn, float> originalScale;
    // Negative infinity equals no percentage in 0..100, so the starting value cannot be mistaken
    // for one already applied.
    float oldPrecentage = -std::numeric_limits<float>::infinity();
};

template <>
struct platform::EnumNames<ScalingBar::ScaleOn> {
    static constexpr std::pair<std::string_view, ScalingBar::ScaleOn> values[] = {{"X", ScalingBar::ScaleOn::X},
                                                                                  {"Y", ScalingBar::ScaleOn::Y}};
};

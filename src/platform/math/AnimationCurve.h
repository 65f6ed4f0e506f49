#pragma once
// An authored curve: keys with in and out tangents, evaluated as cubic Hermite segments.
// Before the first key and after the last the curve holds the end values.

#include <vector>

namespace platform {

class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;

        template <class F>
        static void describeFields(F& f) {
            f.field("time", &Key::time);
            f.field("value", &Key::value);
            f.field("inTangent", &Key::inTangent);
            f.field("outTangent", &Key::outTangent);
        }
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys) : keys(std::move(keys)) {}
    static AnimationCurve linear(float t0, float v0, float t1, float v1);

    std::vector<Key> keys;  // by time
    float Evaluate(float time) const;

    template <class F>
    static void describeFields(F& f) {
        f.field("keys", &AnimationCurve::keys);
    }
};

}  // namespace platform

#pragma once
// An authored curve: keys with in and out tangents, evaluated as cubic Hermite segments.
// Before the first key and after the last the curve holds the end values. Any thread.

#include <vector>

namespace platform {

class AnimationCurve {
public:
    // One key: a value at a time, with the slopes into and out of it.
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;

        // The key's scene-file fields.
        template <class F>
        static void describeFields(F& f) {
            f.field("time", &Key::time);
            f.field("value", &Key::value);
            f.field("inTangent", &Key::inTangent);
            f.field("outTangent", &Key::outTangent);
        }
    };

    // A curve without keys (evaluates to 0).
    AnimationCurve() = default;
    // A curve of these keys, given in order of time.
    explicit AnimationCurve(std::vector<Key> keys) : keys(std::move(keys)) {}
    // The straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);

    std::vector<Key> keys;  // by time
    // The curve's value at `time`.
    float Evaluate(float time) const;

    // The curve's scene-file fields.
    template <class F>
    static void describeFields(F& f) {
        f.field("keys", &AnimationCurve::keys);
    }
};

}  // namespace platform

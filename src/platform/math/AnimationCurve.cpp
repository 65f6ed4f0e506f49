/*
 * Builds straight two-key curves and evaluates a curve by finding the first segment that ends at
 * or after the given time.
 */
#include "platform/math/AnimationCurve.h"

namespace platform {

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time would divide by zero, so their slope is 0.
    float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        if (time > b.time) continue;
        float dt = b.time - a.time;
        // With keys in order of time, `time` is past a.time here, so dt is positive.
        if (dt <= 0) return b.value;
        float t = (time - a.time) / dt;
        float t2 = t * t, t3 = t2 * t;
        float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
        // Tangents are slopes per unit of time; dt scales them to the segment's 0 to 1 range.
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
    return keys.back().value;
}

}  // namespace platform

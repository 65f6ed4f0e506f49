#pragma once
// A colour that changes along 0..1 (a particle's life): keys of time and colour, straight lines
// between them, the end colours held before the first key and after the last. No keys: white.
//
//   { "keys": [ { "time": 0, "color": "#ffffffff" }, { "time": 1, "color": "#ffffff00" } ] }
//
// Any thread.

#include <vector>

#include "platform/render/Color.h"

namespace platform {

class ColorGradient {
public:
    struct Key {
        float time = 0;
        Color color = Color::white();

        template <class F>
        static void describeFields(F& f) {
            f.field("time", &Key::time);
            f.field("color", &Key::color);
        }
    };

    std::vector<Key> keys;  // by time

    // The colour at `time`.
    Color Evaluate(float time) const;

    template <class F>
    static void describeFields(F& f) {
        f.field("keys", &ColorGradient::keys);
    }
};

}  // namespace platform

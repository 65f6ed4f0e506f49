/*
 * Reads a slowdown factor from the environment once and stretches test waits by it, rounding up so
 * that none is cut short.
 */
#include "support/TimeScale.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace platform::testing {

double timeScale() {
    // If the initialiser throws, the static stays unset and the next call tries, and throws,
    // again.
    static const double scale = [] {
        const char* text = std::getenv("MAGAZINE_TEST_TIME_SCALE");
        if (!text || !*text) return 1.0;
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        // Text left over, as in "2x", is refused. The negated range test also refuses NaN.
        if (end == text || *end != '\0' || !(value >= 1 && value <= 1000))
            throw std::runtime_error(std::string("MAGAZINE_TEST_TIME_SCALE='") + text +
                                     "' is no number from 1 to 1000 (how many times slower than the build machine "
                                     "a test may take)");
        return value;
    }();
    return scale;
}

std::chrono::milliseconds scaled(std::chrono::milliseconds duration) {
    return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(
        std::ceil(static_cast<double>(duration.count()) * timeScale())));
}

// At a scale of 1.5, 5 seconds give 7.5 and so 8.
int scaledSeconds(int seconds) { return static_cast<int>(std::ceil(seconds * timeScale())); }

}  // namespace platform::testing

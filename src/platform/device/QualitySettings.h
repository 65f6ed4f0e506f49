#pragma once
// The platform's quality levels: an ordered list of names and the current index.
//
// The names come from the product ("qualityLevels" in product.json; Low, Medium, High when it
// names none); the current level starts at the product's "defaultQualityLevel", else the highest.

#include <string>
#include <vector>

namespace platform {

class QualitySettings {
public:
    static std::vector<std::string> names();
    static int count() { return static_cast<int>(names().size()); }
    static int currentLevel();
    // Switches to the level; std::out_of_range outside [0, count).
    static void setLevel(int index);
    // How many times the level was switched (start-up skips a switch to the current level).
    static int switchCount();

    // Back to the product's levels (a new engine starts there by itself).
    static void reset();
};

}  // namespace platform

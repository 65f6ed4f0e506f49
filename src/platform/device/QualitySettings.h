#pragma once
// The platform's quality levels: an ordered list of names and the current index.
//
// The names come from the product ("qualityLevels" in product.json; Low, Medium, High when it
// names none); the current level starts at the product's "defaultQualityLevel", else the highest.
// The current level belongs to the running engine. Frame thread only.

#include <string>
#include <vector>

namespace platform {

class QualitySettings {
public:
    // The level names, lowest first.
    static std::vector<std::string> names();
    // The number of levels.
    static int count() { return static_cast<int>(names().size()); }
    // The index of the current level.
    static int currentLevel();
    // Switches to the level; std::out_of_range outside [0, count).
    static void setLevel(int index);
    // How many times the level was switched (start-up skips a switch to the current level).
    static int switchCount();
};

}  // namespace platform

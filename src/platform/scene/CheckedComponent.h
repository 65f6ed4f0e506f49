#pragma once
// One authored component of a file that read cleanly, as the content checks see it.

#include <string>

#include "platform/reflection/Fields.h"

namespace platform {

struct CheckedComponent {
    std::string file;
    std::string object;
    std::string field;  // "components[2].SceneSound": field names of checks go after it
    std::string type;
    const Json* json = nullptr;

    // The authored member `name`, or null when the file leaves it out or writes null.
    const Json* member(const char* name) const;
    // The member as a number, a boolean: `fallback` when it is left out or of another kind.
    double number(const char* name, double fallback) const;
    bool flag(const char* name, bool fallback) const;
};

}  // namespace platform

#pragma once
// The authoring reference: every registered component type with its fields, their types and
// defaults, and the scene names the system opens. `magazine --list-components` prints it;
// docs/components.md is this text.

#include <string>

namespace app {

std::string componentReference();

}  // namespace app

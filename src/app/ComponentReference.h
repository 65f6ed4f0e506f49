#pragma once
// The authoring reference: product.json's members, the scene and object names the system gives a
// meaning, and every registered component type with its purpose and its fields (type, default,
// unit or meaning), as the components declare them in their describeFields. `magazine --list-components` prints it;
// docs/components.md is this text.

#include <string>

namespace app {

std::string componentReference();

}  // namespace app

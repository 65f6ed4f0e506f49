#pragma once
// The system's component types, registered in one place.

namespace platform {
class TypeRegistry;
}

// Adds every component type of the system's subsystems to the registry (the engine adds its
// own when it starts); the program and the test harness call it right after making the engine.
// std::logic_error when one is registered already. Frame thread only.
void registerSystemTypes(platform::TypeRegistry& registry);

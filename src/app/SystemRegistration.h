#pragma once
// The program's one registration place: the component types of every subsystem, with the content
// checks that one subsystem adds to another's types.

namespace platform {
class TypeRegistry;
}

namespace app {

// Adds every component type of the system's subsystems to the registry (the engine adds its
// own when it starts), each with its content checks; the program, the test harness and the
// benchmarks call it right after making the engine. std::logic_error when a type is registered
// already. Frame thread only.
void registerSystem(platform::TypeRegistry& registry);

}  // namespace app

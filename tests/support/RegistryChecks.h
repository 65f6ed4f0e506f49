#pragma once
// Checks of the registry of the engine a harness builds, for each test program's own types
// (the engine layer's, or the whole system's).

#include <cstddef>
#include <filesystem>

namespace platform::testing {

// Every class declared with PLATFORM_COMPONENT in the source folder (relative to the source
// tree; at least minimumDeclared of them) is registered under its name, and every registered
// type can be made and names itself.
void expectEveryDeclaredComponentRegistered(const std::filesystem::path& sourceFolder, std::size_t minimumDeclared);
// Every registered type loads from a scene file of the demo product with each of its fields
// given (a value the product's own files use, or one of the usual shapes), and the fields whose
// values can be written back read back what the file said.
void expectEveryTypeLoadsWithAllItsFields();

}  // namespace platform::testing

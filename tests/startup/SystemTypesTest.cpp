// Every component class of the system is registered by the program under its class name, can be
// made, and loads from a scene file with every one of its fields given; fields whose values can
// be written back read back what the file said.

#include <gtest/gtest.h>

#include "support/Harness.h"
#include "support/RegistryChecks.h"

TEST(TypeRegistry, EveryComponentClassIsRegisteredUnderItsName) {
    platform::testing::Harness h;
    platform::testing::expectEveryDeclaredComponentRegistered("src", 100);
}

TEST(TypeRegistry, EveryTypeLoadsWithAllItsFieldsAndWrittenFieldsReadBack) {
    platform::testing::expectEveryTypeLoadsWithAllItsFields();
}

// The scene-file parser: any text either reads as a scene of the demo product or is refused
// with a SceneError that names the file.

#include <cstdlib>

#include "FuzzCheck.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "support/Harness.h"

namespace {
// Made once in LLVMFuzzerInitialize and kept for the whole run, so every input is parsed against
// the same product and only the log starts afresh.
platform::testing::Harness* harness = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A zero last argument keeps a driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    harness = new platform::testing::Harness({.product = "content/demo"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::text(data, size));
    harness->log().clear();
    try {
        auto description = platform::parseSceneText(text, "scenes/Fuzz.json", harness->engine().scenes().product().get());
        fuzz::check(description != nullptr, "a scene read as nothing");
    } catch (const platform::SceneError& e) {
        // The error may lie in a template rather than in the scene text, so either prefix counts
        // as naming a file.
        fuzz::check(std::string_view(e.what()).starts_with("scenes/Fuzz.json") ||
                        std::string_view(e.what()).starts_with("templates/"),
                    std::string("an error that names no file: ") + e.what());
    } catch (const std::exception& e) {
        fuzz::fail(std::string("an error other than SceneError: ") + e.what());
    }
    return 0;
}

/*
 * Finds the sibling program through the product settings, starts it on a click, and closes the
 * application only if the start succeeded, so a failure leaves the user where they were.
 */
#include "interface/TormidButton.h"

#include <filesystem>

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "interface/InterfaceCloseButton.h"
#include "interface/ProductLinks.h"
#include "platform/core/Log.h"
#include "platform/device/Processes.h"

bool TormidButton::startSibling() {
    const std::string relative = ProductLinks::text("siblingProduct");
    if (relative.empty()) {
        platform::Log::warning("No sibling product is set (\"siblingProduct\").");
        return false;
    }
    // The dot parts are resolved in the text alone: folder /apps/one/data with ../../two/run gives
    // /apps/two/run.
    const std::filesystem::path program = (ProductLinks::dataFolder() / relative).lexically_normal();
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as not a file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(program, ec)) {
        platform::Log::warning("The sibling product is not there: " + program.string());
        return false;
    }
    std::vector<std::string> argv{program.string()};
    // An empty setting adds nothing, so the program does not receive a blank argument.
    if (std::string arg = ProductLinks::text("siblingProductArgument"); !arg.empty()) argv.push_back(arg);
    return platform::Processes::start(argv);
}

void TormidButton::start() {
    if (tormidRenderer) tormidRenderer->color = platform::Color::white();
    GetOrAddComponent<MouseEventSystem>(sceneObject()).MouseEvent.add(this, [](platform::SceneObject*, MouseEventType type) {
        if (type != MouseEventType::CLICK) return;
        if (startSibling()) InterfaceCloseButton::CloseApp();
    });
}

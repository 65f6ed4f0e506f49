/*
 * Decides once, at start, whether the button can work: either the object is switched off or a
 * click handler is added that opens the folder.
 */
#include "interface/FolderButton.h"

#include <filesystem>

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "interface/ProductLinks.h"
#include "platform/core/Log.h"
#include "platform/device/Processes.h"

void FolderButton::start() {
    const std::filesystem::path folder = ProductLinks::dataFolder().parent_path() / folderName;
    std::error_code ec;
    // An empty name would point at the parent folder itself, so it is refused. The error code
    // keeps is_directory from throwing.
    if (folderName.empty() || folderName.find('/') != std::string::npos || !std::filesystem::is_directory(folder, ec)) {
        sceneObject().setActive(false);
        return;
    }
    // The path is captured by value because the local variable is gone when a click arrives.
    GetOrAddComponent<MouseEventSystem>(sceneObject()).MouseEvent.add(this, [folder](platform::SceneObject*, MouseEventType type) {
        if (type != MouseEventType::CLICK) return;
        platform::Log::info("Opening folder: " + folder.string());
        platform::Processes::open(folder.string());
    });
}

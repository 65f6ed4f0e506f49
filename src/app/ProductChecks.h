#pragma once
// What the system itself asks of a product, beyond what the scene reader checks: the members of
// product.json, the scene names the system opens, the names only the running subsystems know.
// Used by `magazine --check` and, for the faults a run can meet at start, by the run itself.

#include <string>
#include <vector>

#include "platform/resources/Product.h"
#include "platform/scene/ContentChecker.h"

namespace app {

// A scene name the system opens by itself, and who opens it.
struct BoundScene {
    std::string name;
    std::string openedBy;
    bool required;  // false: opened only on a path the product may not take
};
const std::vector<BoundScene>& boundScenes();

// The members product.json may hold.
const std::vector<std::string>& productMembers();

// A member of product.json as the authoring reference shows it.
struct ProductMember {
    std::string name, type, defaultValue, rule;
};
const std::vector<ProductMember>& productMemberDocs();

// An object name that the system gives a meaning, and what it does.
struct BoundName {
    std::string name, where, meaning;
};
const std::vector<BoundName>& boundObjectNames();

// The members of product.json checked on their own: unknown members (warnings), the window size
// and the first scene's name (errors).
void checkProductFile(const platform::Product& product, const std::vector<std::string>& scenes,
                      platform::ContentReport& report);

// The save files' key ("saveFileKey"): missing or not 8 ASCII characters is an error.
void checkSaveFileKey(const platform::Product& product, platform::ContentReport& report);

// Adds the system's checks of the product as a whole (the components' own checks come with their
// types, from the registry).
void addSystemChecks(platform::ContentChecker& checker);

// The sound layer a SceneSound names is one the sound manager has.
void checkSceneSoundLayer(const platform::CheckedComponent& c, platform::ContentReport& report,
                          const platform::ContentChecker& checker);
// The product configuration's chapter entries that are games or jumps open scenes the product has.
void checkChapterScenes(const platform::CheckedComponent& c, platform::ContentReport& report,
                        const platform::ContentChecker& checker);

// The window size product.json asks for, range-checked; std::runtime_error naming the member.
struct WindowSize {
    int width, height;
};
WindowSize windowSize(const platform::Product& product);

}  // namespace app

/*
 * Gathers the children whose whole name is a number, sorts them by value and gives them
 * alternating lesson and game elements. The numbers only set the order; the IDs come from the
 * position in the sorted list.
 */
#include "interface/CapButtonResolver.h"

#include <algorithm>
#include <charconv>

#include "interface/Element.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

void CapButtonResolver::onCreate() {
    std::vector<std::pair<int, platform::SceneObject*>> numbered;
    auto& t = sceneObject().transform();
    for (int i = 0; i < t.childCount(); ++i) {
        platform::SceneObject& child = t.child(i).sceneObject();
        const std::string& name = child.name();
        int value = 0;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
        if (!name.empty() && ec == std::errc() && end == name.data() + name.size()) numbered.emplace_back(value, &child);
    }
    // From here on only locals are used, nothing of this component.
    platform::destroy(*this);
    // Sorting by value puts "10" after "9", and equal numbers keep their child order.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string list = "[";
    for (std::size_t i = 0; i < numbered.size(); ++i) list += (i ? ", " : "") + numbered[i].second->name();
    platform::Log::info(list + "]");
    int a = 1;
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        platform::SceneObject& child = *numbered[i].second;
        auto& element = child.addComponent<Element>();
        element.ElementID = a;
        if (i % 2 == 0) {
            element.type = CapElementType::LESSON;
            child.addComponent<platform::BoxCollider2D>();
        } else {
            element.type = CapElementType::GAME;
            child.addComponent<platform::CircleCollider2D>();
            // A lesson and the game after it share an ID, so it grows only after a game: children
            // 1, 2, 5 become lesson 1, game 1, lesson 2.
            ++a;
        }
    }
}

/*
 * Derives an element's type, collider and number from its object's name, once, either from its own
 * start or earlier when the chapter screen asks.
 */
#include "interface/Element.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

void Element::start() {
    if (tryToResolve) resolveFromName();
}

void Element::resolveFromName() {
    tryToResolve = false;
    const std::string& name = sceneObject().name();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The two tests are independent: a name matching both ends up as GAME with both colliders, and
    // one matching neither keeps its type.
    if (lower.find("lesson") != std::string::npos || lower.find("part") != std::string::npos) {
        type = CapElementType::LESSON;
        sceneObject().addComponent<platform::BoxCollider2D>();
    }
    if (lower.find("game") != std::string::npos || lower.find("joc") != std::string::npos) {
        type = CapElementType::GAME;
        sceneObject().addComponent<platform::CircleCollider2D>();
    }
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return;
    // "Joc3" gives 3 and "lesson12" gives 2 with a warning; without a final digit the ID is left
    // unchanged.
    ElementID = name.back() - '0';
    if (name.size() > 1 && std::isdigit(static_cast<unsigned char>(name[name.size() - 2])))
        platform::Log::warning("Element " + name + ": only its last digit is its number (" + std::to_string(ElementID) +
                               ").");
}

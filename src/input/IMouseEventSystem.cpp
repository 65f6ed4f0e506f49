/*
 * Keeps, for the running engine, a map from scene object to its subscription components, with one
 * version number for all lists. Components join and leave through the protected methods, which
 * raise the version so that results noted against an older number can be recognised as stale.
 * Lookups never create an entry.
 */
#include "input/IMouseEventSystem.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {

// The engine's subscription lists by object, and their version.
struct Subscriptions {
    std::unordered_map<const platform::SceneObject*, std::vector<IMouseEventSystem*>> lists;
    std::uint64_t version = 1;
};

Subscriptions& subscriptions() { return platform::Engine::current().context().get<Subscriptions>(); }
auto& lists() { return subscriptions().lists; }
std::uint64_t& version() { return subscriptions().version; }

// Where a component stands among its object's components.
std::size_t positionOf(const platform::SceneObject& object, const platform::Component* c) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == c) return i;
    return components.size();
}

}  // namespace

// Returns a copy, so a caller can keep iterating while handlers make components join or leave.
std::vector<IMouseEventSystem*> IMouseEventSystem::allOf(const platform::SceneObject& object) {
    auto it = lists().find(&object);
    return it == lists().end() ? std::vector<IMouseEventSystem*>{} : it->second;
}

IMouseEventSystem* IMouseEventSystem::firstOf(const platform::SceneObject& object) {
    auto it = lists().find(&object);
    return it == lists().end() || it->second.empty() ? nullptr : it->second.front();
}

std::uint64_t IMouseEventSystem::listsVersion() { return version(); }

IMouseEventSystem::~IMouseEventSystem() {
    // The version lives in the engine's context, so without an engine there is nothing to raise.
    if (platform::Engine::exists()) ++version();
}

void IMouseEventSystem::joinObjectList() {
    const platform::SceneObject& object = sceneObject();
    auto& list = lists()[&object];
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    std::size_t mine = positionOf(object, this);
    // Inserts before the first component standing later: with positions 1 and 4 listed, position 2
    // goes between them.
    auto at = std::find_if(list.begin(), list.end(), [&](IMouseEventSystem* other) { return positionOf(object, other) > mine; });
    list.insert(at, this);
    ++version();
}

void IMouseEventSystem::leaveObjectList() {
    auto it = lists().find(&sceneObject());
    if (it == lists().end()) return;
    std::erase(it->second, this);
    ++version();
    if (it->second.empty()) lists().erase(it);
}

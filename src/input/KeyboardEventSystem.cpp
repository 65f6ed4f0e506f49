/*
 * Polls the input once per update for the monitored keys, then for the mappings, records each
 * key's state and raises its events. The keys of _isPressed decide what is monitored, while
 * keysToCheck_ gives the polling order, so adding or removing a key must change both. A mapping
 * exists only while its mapped key is monitored.
 */
#include "input/KeyboardEventSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

using platform::KeyCode;

namespace {
// The engine's keyboard event system.
struct CurrentKeyboard {
    platform::Ref<KeyboardEventSystem> system;
};
}  // namespace

platform::Ref<KeyboardEventSystem>& KeyboardEventSystem::instance() {
    return platform::Engine::current().context().get<CurrentKeyboard>().system;
}

KeyboardEventSystem& KeyboardEventSystem::getInstance() {
    if (KeyboardEventSystem* current = instance().get()) return *current;
    auto& object = platform::SceneObject::create("KEYBOARD_EVENT_SYSTEM");
    auto& system = object.addComponent<KeyboardEventSystem>();
    // Only this assignment makes a system current; one added to an object in another way is not
    // found here.
    instance() = system;
    return system;
}

void KeyboardEventSystem::onDestroy() {
    KeyBoardEvent.removeAll();
    if (instance().get() == this || !instance()) instance().reset();
}

void KeyboardEventSystem::addKey(KeyCode key) {
    if (_isPressed.count(key))
        throw std::invalid_argument("Key " + std::string(platform::keyName(key)) + " is already monitored!");
    _isPressed[key] = false;
    keysToCheck_.push_back(key);
}

// Adds one at a time: a duplicate throws midway, and the keys before it stay monitored.
void KeyboardEventSystem::addKey(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) addKey(k);
}

void KeyboardEventSystem::addAllKeys() {
    for (KeyCode k : platform::allKeyCodes())
        if (!_isPressed.count(k)) addKey(k);
}

void KeyboardEventSystem::removeKey(KeyCode key) {
    _isPressed.erase(key);
    std::erase(keysToCheck_, key);
    // A mapping onto a key that is no longer monitored has nothing left to drive.
    map.erase(key);
}

void KeyboardEventSystem::addMap(KeyCode originalKey, KeyCode mappedKey) {
    if (_isPressed.count(originalKey)) platform::Log::warning("Mapping unsuccessfull, original key is akready monitored.");
    if (!_isPressed.count(mappedKey)) {
        platform::Log::warning("Mapping unsuccessfull, mapped key is not monitored");
        return;
    }
    // Each mapped key has one physical key, so a second mapping replaces the first; one physical
    // key may drive several mapped keys.
    map[mappedKey] = originalKey;
}

void KeyboardEventSystem::removeMap(KeyCode mappedKey) { map.erase(mappedKey); }

bool KeyboardEventSystem::isPressed(KeyCode key) const {
    // Mappings are searched first, so a mapped physical key answers with its mapped key's state.
    // The at() finds its entry because removeKey drops the mapping along with the key.
    for (auto& [mapped, physical] : map)
        if (physical == key) return _isPressed.at(mapped);
    if (auto it = _isPressed.find(key); it != _isPressed.end()) return it->second;
    platform::Log::warning("You are trying to check that status of:" + std::string(platform::keyName(key)) +
                           " but this key is not being monitored!");
    return false;
}

void KeyboardEventSystem::check(KeyCode physical, KeyCode reported) {
    using platform::Input;
    if (Input::getKeyDown(physical)) {
        // The state is written before the event, so a handler calling isPressed sees the new
        // value.
        _isPressed[reported] = true;
        KeyBoardEvent.raise(KeyboardEventType::DOWN, reported);
    }
    if (Input::getKeyUp(physical)) {
        _isPressed[reported] = false;
        KeyBoardEvent.raise(KeyboardEventType::UP, reported);
    }
    if (Input::getKey(physical)) KeyBoardEvent.raise(KeyboardEventType::PRESSED, reported);
}

void KeyboardEventSystem::update() {
    // Handlers may add or remove keys and mappings; this frame checks what was set before it.
    auto keys = keysToCheck_;
    // The copy may hold a key that a handler has just removed; checking it could write it back
    // into _isPressed.
    for (KeyCode k : keys)
        if (_isPressed.count(k)) check(k, k);
    auto mappings = map;
    for (auto& [mapped, physical] : mappings)
        if (_isPressed.count(mapped)) check(physical, mapped);
}

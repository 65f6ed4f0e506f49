/*
 * Keeps one child active and the others inactive, driven by two indices. _currentChild is the
 * wanted index, which scene data can also write, and _actualCurrentChild is the one last taken up.
 * setCurrentChildIndex brings both into step and raises the event, while onCreate and update
 * compare them and catch up silently.
 */
#include "visual/ObjectSequence.h"

#include <stdexcept>

#include "platform/core/Random.h"

platform::SceneObject* ObjectSequence::CurrentChild() const {
    if (_currentChild >= children.size()) return nullptr;
    return children[_currentChild].get();
}

void ObjectSequence::setCurrentChildIndex(std::uint32_t spriteIndex) {
    if (children.empty()) {
        platform::Log::warning("The sequence " + sceneObject().name() + " has no children; index " +
                               std::to_string(spriteIndex) + " cannot be shown.");
        return;
    }
    _currentChild = spriteIndex;
    const auto last = static_cast<std::uint32_t>(children.size() - 1);
    if (spriteIndex > last) {
        _currentChild = last;
        platform::Log::warning("Cannot set current sprite index to " + std::to_string(spriteIndex) + ", using " +
                               std::to_string(last) + " instead!");
    }
    // Marks the index as taken up, so the next update does not treat it as a new request.
    _actualCurrentChild = _currentChild;
    showCurrentChild();
    // Subscribers get the index after limiting, not the one asked for, and are called even when it
    // has not changed.
    CurrentChildChanged.raise(this, _currentChild);
}

void ObjectSequence::setRandomCurrentChildIndex() {
    // Passes 0 on so that the empty case gives the same warning as a direct call.
    if (children.empty()) return setCurrentChildIndex(std::uint32_t{0});
    setCurrentChildIndex(static_cast<std::uint32_t>(platform::Random::instance().range(0, static_cast<int>(children.size()))));
}

// The limit comes from children, not from SavedComponents: with 3 children and 2 saved components,
// index 5 is lowered to 2 and then yields null. A negative index throws, unless there are no
// children.
platform::Component* ObjectSequence::savedComponentAt(std::int32_t index) const {
    if (children.empty()) return nullptr;
    const auto count = static_cast<std::int32_t>(children.size());
    if (index >= count) {
        platform::Log::warning("Cannot get saved compoment " + std::to_string(index) + ", using " +
                               std::to_string(count - 1) + " instead!");
        index = count - 1;
    }
    if (index < 0) throw std::out_of_range("Index was outside the bounds of the array.");
    if (static_cast<std::size_t>(index) >= SavedComponents.size()) return nullptr;
    return SavedComponents[static_cast<std::size_t>(index)].get();
}

void ObjectSequence::showCurrentChild() {
    platform::SceneObject* current = CurrentChild();
    int active = 0;
    bool currentActive = false;
    for (auto& child : children) {
        if (child && child->activeSelf()) {
            ++active;
            if (child.get() == current) currentActive = true;
        }
    }
    // Leaves a correct state untouched; otherwise the shown child would be switched off and on
    // again. An empty current entry never passes this test, so the others get hidden.
    if (active == 1 && currentActive) return;
    for (auto& child : children)
        if (child) child->setActive(false);
    if (current) current->setActive(true);
}

void ObjectSequence::followRequestedIndex() {
    if (_currentChild == _actualCurrentChild || children.empty()) return;
    const auto last = static_cast<std::uint32_t>(children.size() - 1);
    // Limited before it is recorded, so both indices end up equal: with 3 children a request for 7
    // becomes 2.
    if (_currentChild > last) _currentChild = last;
    showCurrentChild();
    _actualCurrentChild = _currentChild;
}

void ObjectSequence::onCreate() { followRequestedIndex(); }

void ObjectSequence::start() {
    if (startRandom) setRandomCurrentChildIndex();
    // An index of 0 equals the initial _actualCurrentChild, so followRequestedIndex does nothing
    // for it; this call hides the other children.
    if (!children.empty()) showCurrentChild();
}

void ObjectSequence::update() { followRequestedIndex(); }

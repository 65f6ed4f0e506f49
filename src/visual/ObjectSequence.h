#pragma once
// Shows exactly one of a fixed list of child objects at a time: the frames of an animation, the
// states of a button, the candidate pictures of an answer.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ObjectSequence : public platform::Component {
    PLATFORM_COMPONENT(ObjectSequence)
public:
    using CurrentChildDelegate = std::function<void(ObjectSequence* target, std::uint32_t index)>;
    // Raised after every set of the index, with the sequence and the index shown.
    platform::Event<ObjectSequence*, std::uint32_t> CurrentChildChanged;

    std::vector<platform::Ref<platform::SceneObject>> children;
    std::string NameOfComponentToSave = "Transform";
    std::vector<platform::Ref<platform::Component>> SavedComponents;
    bool startRandom = false;

    platform::SceneObject* CurrentChild() const;
    std::uint32_t CurrentChildIndex() const { return _currentChild; }
    // An index not below the number of children selects the last child, with a warning; a
    // negative signed index is taken bit for bit as unsigned.
    void setCurrentChildIndex(std::uint32_t spriteIndex);
    void setCurrentChildIndex(std::int32_t spriteIndex) { setCurrentChildIndex(static_cast<std::uint32_t>(spriteIndex)); }
    void setRandomCurrentChildIndex();

    template <class T>
    T* GetSavedComponentAt(std::int32_t index) const;
    template <class T>
    T* GetCurrentSavedComponent() const {
        return GetSavedComponentAt<T>(static_cast<std::int32_t>(_currentChild));
    }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Shows exactly one of its child objects at a time.");
        f.field("children", &ObjectSequence::children);
        f.field("_currentChild", &ObjectSequence::_currentChild);
        f.field("NameOfComponentToSave", &ObjectSequence::NameOfComponentToSave);
        f.field("SavedComponents", &ObjectSequence::SavedComponents);
        f.field("startRandom", &ObjectSequence::startRandom);
    }

protected:
    void onCreate() override;
    void start() override;
    void update() override;

private:
    // An index set by scene data or animation, taken up without an event.
    void followRequestedIndex();
    void showCurrentChild();
    platform::Component* savedComponentAt(std::int32_t index) const;

    std::uint32_t _currentChild = 0;
    std::uint32_t _actualCurrentChild = 0;
};

template <class T>
T* ObjectSequence::GetSavedComponentAt(std::int32_t index) const {
    T* typed = dynamic_cast<T*>(savedComponentAt(index));
    if (!typed) platform::Log::error("Type missmatch, returning null");
    return typed;
}

#pragma once
// Ref<T>: how system code holds a scene object or component it does not own. It reads as null
// once the target is destroyed, so it never dangles. Frame thread only.

#include <memory>
#include <type_traits>

#include "platform/core/RecycledStorage.h"

namespace platform {

struct LifeFlag {
    bool alive = true;
};

// Base of everything that lives in a scene and can be destroyed.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    // Read on every pass of the frame loop, so kept beside the object as well as in the
    // shared flag that refs hold.
    // False once destroyed.
    bool alive() const { return alive_; }
    // The flag refs share; it turns false when the target is destroyed.
    const std::shared_ptr<LifeFlag>& lifeFlag() const { return life_; }

protected:
    void markDead() {
        alive_ = false;
        life_->alive = false;
    }

private:
    bool alive_ = true;
    // Objects and components (a sound's audio source per play) come and go many times a
    // second: the flag's storage is recycled.
    std::shared_ptr<LifeFlag> life_ = std::allocate_shared<LifeFlag>(detail::RecycledAllocator<LifeFlag>());
};

template <class T>
class Ref {
public:
    // A null ref.
    Ref() = default;
    Ref(std::nullptr_t) {}
    // A ref to the target (null for a null pointer).
    Ref(T* target) : ptr_(target), life_(target ? target->lifeFlag() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    // A ref to the same target through a base class.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or null when there is none or it has been destroyed.
    T* get() const { return (ptr_ && life_->alive) ? ptr_ : nullptr; }
    // The target; undefined when get() is null.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Whether the target is set and alive.
    explicit operator bool() const { return get() != nullptr; }
    // Makes the ref null.
    void reset() { *this = Ref(); }

    // Two refs are equal when they name the same target, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeFlag> life_;
};

}  // namespace platform

#pragma once
// A value that reads like a static but lives in the current engine's context: each engine starts
// with a default-made value and destroys it with its other state, so two engines one after the
// other, or two tests, never see each other's value and nothing needs a reset.
//
//   class Cam { public: static inline platform::EngineOwned<platform::Ref<Cam>, Cam> Instance; };
//   if (Cam::Instance) Cam::Instance->follow();   // the value of the current engine
//
// The object itself holds nothing. Tag tells apart two values of the same type (usually the
// class that declares it); Initial, when given, is what each engine starts with
// (EngineOwned<int, Chapters, -1>). Without a current engine the value lives in the detached
// context (see currentContext). Frame thread only.

#include <type_traits>
#include <utility>

#include "platform/core/Engine.h"

namespace platform {

template <class T, class Tag, auto... Initial>
class EngineOwned {
public:
    // The current engine's value, default-made on first use.
    T& get() const { return currentContext().template get<Slot>().value; }

    // Reads like the value itself: a pointer-like value (a Ref, an optional, a pointer) is
    // dereferenced and tested as such, any other converts to a reference to it.
    decltype(auto) operator*() const { return *get(); }
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<T>)
            return get();
        else
            return get().operator->();
    }
    operator T&() const { return get(); }
    explicit operator bool() const { return static_cast<bool>(get()); }
    bool has_value() const { return get().has_value(); }

    // Replaces the current engine's value.
    template <class U>
    const EngineOwned& operator=(U&& value) const {
        get() = std::forward<U>(value);
        return *this;
    }
    // Puts back the initial value.
    void reset() const {
        if constexpr (sizeof...(Initial) == 0 && requires(T & t) { t.reset(); })
            get().reset();
        else
            get() = T{Initial...};
    }

private:
    struct Slot {
        T value{Initial...};
    };
};

}  // namespace platform

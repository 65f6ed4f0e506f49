#pragma once
// State the engine owns, one instance per type (the engine's modules and the system's
// singletons keep theirs here instead of in statics).
//
//   struct InputState { ... };
//   auto& input = Engine::current().context().get<InputState>();   // made on first use
//
// Entries are destroyed with the engine, in the reverse order of their creation, after every
// scene object; so a second engine, or the next test, starts from fresh state.
// find and get may be called from any thread (a worker reads state the engine made at its
// construction); emplace replacing an entry, and clear, belong to the frame thread.

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

class EngineContext {
public:
    EngineContext() = default;
    ~EngineContext() { clear(); }
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The instance of T, default-made on first use.
    template <class T>
    T& get() {
        if (T* t = find<T>()) return *t;
        std::lock_guard lock(mutex_);
        if (T* t = find<T>()) return *t;  // made meanwhile by another thread
        return make<T>();
    }

    // The instance of T, or null when none was made.
    template <class T>
    T* find() const {
        return static_cast<T*>(slots_[typeId<T>()].load(std::memory_order_acquire));
    }

    // Makes (or replaces) the instance of T from the arguments.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        std::lock_guard lock(mutex_);
        return make<T>(std::forward<Args>(args)...);
    }

    // Destroys every entry, newest first (an entry's destructor may still use the others).
    void clear() {
        std::lock_guard lock(mutex_);
        while (!order_.empty()) {
            auto entry = std::move(order_.back());
            order_.pop_back();
            slots_[entry.id].store(nullptr, std::memory_order_release);
            entry.value.reset();
        }
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        std::size_t id;
        Holder value;
    };

    // More kinds of state than the engine and the system keep.
    static constexpr std::size_t kMaxTypes = 512;

    static std::size_t nextTypeId() {
        static std::atomic<std::size_t> next = 0;
        const std::size_t id = next++;
        if (id >= kMaxTypes) throw std::length_error("EngineContext: too many kinds of state");
        return id;
    }
    template <class T>
    static std::size_t typeId() {
        static const std::size_t id = nextTypeId();
        return id;
    }

    // Makes the instance with the mutex held; it is recursive, so T's constructor may use other
    // entries of the context.
    template <class T, class... Args>
    T& make(Args&&... args) {
        const std::size_t id = typeId<T>();
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        Holder old(nullptr, [](void*) {});
        for (auto it = order_.begin(); it != order_.end(); ++it)
            if (it->id == id) {
                old = std::move(it->value);
                order_.erase(it);
                break;
            }
        T* raw = owned.get();
        order_.push_back({id, Holder(owned.release(), [](void* p) { delete static_cast<T*>(p); })});
        slots_[id].store(raw, std::memory_order_release);
        return *raw;  // a replaced instance goes after the new one is in place
    }

    std::array<std::atomic<void*>, kMaxTypes> slots_{};
    std::vector<Entry> order_;
    std::recursive_mutex mutex_;
};

// The current engine's context (see Engine.h: the engine current on this thread); when no engine
// is current, a detached context that every engine clears when it starts and again when it ends
// (state used outside any engine, as by a tool or a test without one, does not leak into a run).
// Any thread.
EngineContext& currentContext();

}  // namespace platform

#pragma once
// State the engine owns, one instance per type (the engine's modules and the system's
// singletons keep theirs here instead of in statics).
//
//   struct InputState { ... };
//   auto& input = Engine::current().context().get<InputState>();   // made on first use
//
// Entries are destroyed with the engine, in the reverse order of their creation, after every
// scene object; so a second engine, or the next test, starts from fresh state.
// Frame thread only.

#include <cstddef>
#include <memory>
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
        return emplace<T>();
    }

    // The instance of T, or null when none was made.
    template <class T>
    T* find() const {
        const std::size_t id = typeId<T>();
        return id < slots_.size() ? static_cast<T*>(slots_[id]) : nullptr;
    }

    // Makes (or replaces) the instance of T from the arguments.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        const std::size_t id = typeId<T>();
        if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
        if (slots_[id]) erase(id);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        order_.push_back({id, Holder(owned.release(), [](void* p) { delete static_cast<T*>(p); })});
        slots_[id] = raw;
        return *raw;
    }

    // Destroys every entry, newest first.
    void clear() {
        while (!order_.empty()) {
            auto entry = std::move(order_.back());
            order_.pop_back();
            slots_[entry.id] = nullptr;
            entry.value.reset();
        }
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        std::size_t id;
        Holder value;
    };

    static std::size_t nextTypeId() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t typeId() {
        static const std::size_t id = nextTypeId();
        return id;
    }
    void erase(std::size_t id) {
        for (auto it = order_.begin(); it != order_.end(); ++it)
            if (it->id == id) {
                order_.erase(it);
                break;
            }
        slots_[id] = nullptr;
    }

    std::vector<void*> slots_;
    std::vector<Entry> order_;
};

}  // namespace platform

#pragma once
// A multicast callback list raised synchronously. Handlers run in the order they were added;
// a raise works on a snapshot, so handlers added or removed during a raise take effect from the
// next raise on. An exception from a handler ends that raise and propagates to the raiser.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{nextToken_++, nullptr, std::move(handler)});
        entries_.push_back(entry);
        return entry->token;
    }

    // A handler keyed by an owner, so that the owner can remove it again without keeping a token.
    Token add(const void* owner, Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{nextToken_++, owner, std::move(handler)});
        entries_.push_back(entry);
        return entry->token;
    }

    void remove(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }

    // Removes the last handler added for this owner.
    void removeOwner(const void* owner) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->owner == owner) {
                (*it)->removed = true;
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    void removeAll() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void operator()(Args... args) const { raise(args...); }

    void raise(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) e->handler(args...);
    }

private:
    struct Entry {
        Token token;
        const void* owner;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 1;
};

}  // namespace platform

#pragma once
// A multicast callback list raised synchronously. Handlers run in the order they were added;
// a raise works on a snapshot, so handlers added or removed during a raise take effect from the
// next raise on. An exception from a handler ends that raise and propagates to the raiser.
// Removing by token is O(log n) and allocates nothing: tokens grow with every add, so the list is
// in token order and searched by halving; the entry is marked removed and left in place, and the
// list is compacted once the removed entries outnumber the live ones. Frame thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/RecycledStorage.h"

namespace platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    // A copy has the same handlers under the same tokens; removing from one leaves the other.
    Event(const Event& other) : nextToken_(other.nextToken_) {
        for (auto& e : other.entries_)
            if (!e->removed) append(Entry{e->token, e->owner, e->handler});
    }
    Event& operator=(const Event& other) {
        if (this != &other) {
            Event copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Adds a handler after the others; returns the token that removes it again.
    Token add(Handler handler) { return add(nullptr, std::move(handler)); }

    // Adds a handler keyed by an owner, so that the owner can remove it again without keeping a
    // token; returns its token.
    Token add(const void* owner, Handler handler) {
        return append(Entry{nextToken_++, owner, std::move(handler)});
    }

    // Removes the handler of this token; an unknown or already removed token does nothing.
    void remove(Token token) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), token,
                                   [](const std::shared_ptr<Entry>& e, Token t) { return e->token < t; });
        if (it == entries_.end() || (*it)->token != token || (*it)->removed) return;
        drop(**it);
    }

    // Removes the last handler added for this owner; does nothing when it has none.
    void removeOwner(const void* owner) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!(*it)->removed && (*it)->owner == owner) {
                drop(**it);
                return;
            }
        }
    }

    // Removes every handler.
    void removeAll() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
        removedCount_ = 0;
    }

    // Whether no handler is added.
    bool empty() const { return size() == 0; }
    // The number of handlers added and not removed.
    std::size_t size() const { return entries_.size() - removedCount_; }

    // Raises the event: calls every handler added before this call, in order.
    void operator()(Args... args) const { raise(args...); }

    // Raises the event: calls every handler added before this call, in order.
    void raise(Args... args) const {
        if (empty()) return;
        if (entries_.size() == 1) {
            // One handler (the common case): the snapshot is that entry alone, with no list.
            std::shared_ptr<Entry> only = entries_.front();
            only->handler(args...);
            return;
        }
        std::vector<std::shared_ptr<Entry>> snapshot;
        snapshot.reserve(size());
        for (auto& e : entries_)
            if (!e->removed) snapshot.push_back(e);
        for (auto& e : snapshot) e->handler(args...);
    }

private:
    struct Entry {
        Token token;
        const void* owner;
        Handler handler;
        bool removed = false;
    };

    Token append(Entry entry) {
        // Handlers come and go with short-lived owners (a sound per play): their entries' storage
        // is recycled.
        entries_.push_back(std::allocate_shared<Entry>(detail::RecycledAllocator<Entry>(), std::move(entry)));
        return entries_.back()->token;
    }

    void drop(Entry& e) {
        e.removed = true;
        ++removedCount_;
        // Compacting costs the list's length and happens after as many removals: O(1) amortised.
        if (removedCount_ * 2 > entries_.size()) {
            std::erase_if(entries_, [](const std::shared_ptr<Entry>& x) { return x->removed; });
            removedCount_ = 0;
        }
    }

    // A list of one handler (an event of a short-lived owner: a sound's completion) takes a
    // recycled block.
    std::vector<std::shared_ptr<Entry>, detail::RecycledAllocator<std::shared_ptr<Entry>>> entries_;
    std::size_t removedCount_ = 0;
    Token nextToken_ = 1;
};

}  // namespace platform

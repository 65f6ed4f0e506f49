#pragma once
// Storage for objects of one class that are made and destroyed many times a second (a sound's
// audio source, the sound itself): a freed block goes onto a list of the thread that freed it
// and the next object of that size made on that thread takes it, instead of a trip to the heap
// each time. Up to kKeep blocks are kept per class and thread; the rest, and every block of
// another size (a derived class), go to the heap as usual. Engine-internal.
//
//   class AudioSource { public:
//       static void* operator new(std::size_t n) { return RecycledStorage<AudioSource>::take(n); }
//       static void operator delete(void* p, std::size_t n) { RecycledStorage<AudioSource>::give(p, n); } };
//
// Under the address sanitizer a kept block is poisoned from its release until it is taken
// again, so a use after free of a recycled object is reported as it would be on the heap.

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_RECYCLED_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_RECYCLED_POISON 1
#endif
#endif
#ifdef PLATFORM_RECYCLED_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace platform::detail {

template <class T, std::size_t kKeep = 4096>
class RecycledStorage {
public:
    static constexpr std::size_t kBlock = sizeof(T) > sizeof(void*) ? sizeof(T) : sizeof(void*);

    static void* take(std::size_t bytes) {
        List& list = spare();
        if (bytes != sizeof(T) || !list.head) return ::operator new(bytes < kBlock ? kBlock : bytes);
        Block* b = list.head;
        unpoison(b);
        list.head = b->next;
        --list.count;
        return b;
    }

    static void give(void* p, std::size_t bytes) noexcept {
        if (!p) return;
        List& list = spare();
        if (bytes != sizeof(T) || list.count >= kKeep || list.closed) {
            ::operator delete(p);
            return;
        }
        auto* b = static_cast<Block*>(p);
        b->next = list.head;
        list.head = b;
        ++list.count;
        poison(b);
    }

private:
    struct Block {
        Block* next;
    };
    // Trivially destructible, so that a block freed late in the thread's end (a static
    // object's member) still finds it; the Reaper gives the kept blocks back first.
    struct List {
        Block* head = nullptr;
        std::size_t count = 0;
        bool closed = false;  // the thread is ending: later frees go to the heap
    };
    struct Reaper {
        List& list;
        ~Reaper() {
            list.closed = true;
            while (list.head) {
                unpoison(list.head);
                Block* next = list.head->next;
                ::operator delete(list.head);
                list.head = next;
            }
            list.count = 0;
        }
    };
    static void poison([[maybe_unused]] void* block) {
#ifdef PLATFORM_RECYCLED_POISON
        ASAN_POISON_MEMORY_REGION(block, kBlock);
#endif
    }
    static void unpoison([[maybe_unused]] void* block) {
#ifdef PLATFORM_RECYCLED_POISON
        ASAN_UNPOISON_MEMORY_REGION(block, kBlock);
#endif
    }
    static List& spare() {
        thread_local List list;
        thread_local Reaper reaper{list};
        return list;
    }
};

// An allocator over RecycledStorage, for the control block of a shared_ptr made with
// std::shared_ptr(p, deleter, allocator).
template <class T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(RecycledStorage<T>::take(sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        RecycledStorage<T>::give(p, sizeof(T));
    }
    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform::detail

#pragma once
// A count that grows whenever any transform changes its parent (and so the order of its old and
// new siblings): a system that keeps what it found by walking the hierarchy (the interface's
// layout) compares it instead of walking again. Only ever compared for equality, so it needs no
// reset between engines. Frame thread only.

#include <cstdint>

namespace platform {

class HierarchyChanges {
public:
    static std::uint64_t count() { return count_; }
    static void raise() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace platform

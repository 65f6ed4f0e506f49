#pragma once
// A count that grows whenever something the interface's layout is worked out from changes: a
// rect transform's anchors, position, size or pivot, or an element (a graphic, a control, a
// rect transform) or a canvas coming or going. The UI system keeps the layout it found (the
// elements of each shown canvas in order, with their rectangles) while this count, the
// hierarchy's (HierarchyChanges), the shown canvases and the screen stay the same. Only ever
// compared for equality, so it needs no reset between engines. Frame thread only.

#include <cstdint>

namespace platform::ui {

class LayoutChanges {
public:
    static std::uint64_t count() { return count_; }
    static void raise() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace platform::ui

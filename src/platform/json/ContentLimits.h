#pragma once
// The caps on what authored content and stored files may ask of the program. Content beyond them
// is refused with an error naming the file (and the object and field where there is one), so a
// damaged or hostile product folder cannot exhaust the stack or the memory of a child's device.
// Each is far above what the demo product uses.

#include <cstddef>
#include <cstdint>

namespace platform::limits {

// Nesting of every JSON text the program reads (scene and template files, product.json, sprite
// sheets, plain records, the save files' document model). The readers recurse over the tree,
// and a 100 KB file can nest 50,000 levels.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Cells one grid builds in all (GridConstrucor's rows × cols, and the cells of the grids its
// cell template holds, once per cell), checked as the scene file is read. Every cell is an
// instantiated template with its own objects.
inline constexpr std::int64_t kMaxGridCells = 10'000;

// Bytes of one content file read whole (scene and template files, sprite sheets' JSON, page
// areas, text resources), checked from its size before a byte is read.
inline constexpr std::int64_t kMaxContentFileBytes = 16LL * 1024 * 1024;

// Areas of one page's areas file: each is a collider the physics world tests every frame.
inline constexpr std::size_t kMaxPageAreas = 1'000;

// Bytes of one Text's text (a page of prose is about 3,000): each laid-out glyph costs memory
// at every size best fit tries.
inline constexpr std::size_t kMaxTextBytes = 8'192;

// Width and height of one image, and its pixels (width × height), checked from the image file's
// header before it is decoded: a 432 KB PNG can declare 20,000 × 20,000 pixels, 1.6 GB decoded.
// 8192 × 4096 (a double spread at twice the reference resolution) decodes to 128 MiB.
inline constexpr std::int64_t kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = 8192LL * 4096LL;

}  // namespace platform::limits

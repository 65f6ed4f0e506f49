/*
 * Paints a sprite over the given area, or a plain fill in the same tinted colour when the sprite
 * or its texture is missing.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace platform::ui {

void Image::paint(UiPainter& painter, const Rect& area) const {
    const Color c = drawColor();
    if (!sprite || !sprite->texture()) {
        painter.fill(area, c);
        return;
    }
    Rect a = area;
    const Rect& src = sprite->rect();
    if (preserveAspect && src.width > 0 && src.height > 0) {
        // The smaller ratio fits both sides: a 50 by 50 source in a 200 by 100 area gets s = 2 and
        // lands 50 units in from the left.
        const float s = std::min(area.width / src.width, area.height / src.height);
        a = {area.x + (area.width - src.width * s) * 0.5f, area.y + (area.height - src.height * s) * 0.5f,
             src.width * s, src.height * s};
    }
    painter.image(*sprite->texture(), src, a, c);
}

}  // namespace platform::ui

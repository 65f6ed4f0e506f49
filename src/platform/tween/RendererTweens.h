#pragma once
// Tweens of how renderers look: the colour or only the alpha of a sprite or a text.
// Frame thread only; each dies with its renderer.

#include "platform/render/Color.h"
#include "platform/tween/Tween.h"

namespace platform {

class SpriteRenderer;
class TextRenderer;

// The colour a share t of the way from a to b, per channel.
inline Color lerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace tween {

// Changes the renderer's colour to `end` over `duration` seconds.
Tween color(SpriteRenderer& renderer, Color end, float duration);
// Changes only the renderer's alpha.
Tween fade(SpriteRenderer& renderer, float alpha, float duration);
Tween color(TextRenderer& renderer, Color end, float duration);
Tween fade(TextRenderer& renderer, float alpha, float duration);

}  // namespace tween
}  // namespace platform

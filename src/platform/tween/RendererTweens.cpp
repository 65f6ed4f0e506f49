/*
 * Builds colour and alpha tweens for sprites and texts from two shared templates over the generic
 * value tween.
 */
#include "platform/tween/RendererTweens.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextRenderer.h"

namespace platform::tween {

namespace {

template <class R>
Tween colorOf(R& r, Color end, float duration) {
    // The lambdas hold a plain reference; the life flag ends the tween before they can touch a
    // dead renderer.
    return to<Color>([&r] { return r.color; }, [&r](const Color& c) { r.color = c; }, end, duration, r.lifeFlag());
}

template <class R>
Tween alphaOf(R& r, float alpha, float duration) {
    // Writes only the alpha, so red, green and blue may change meanwhile.
    return to<float>([&r] { return r.color.a; }, [&r](const float& a) { r.color.a = a; }, alpha, duration, r.lifeFlag());
}

}  // namespace

Tween color(SpriteRenderer& renderer, Color end, float duration) { return colorOf(renderer, end, duration); }
Tween fade(SpriteRenderer& renderer, float alpha, float duration) { return alphaOf(renderer, alpha, duration); }
Tween color(TextRenderer& renderer, Color end, float duration) { return colorOf(renderer, end, duration); }
Tween fade(TextRenderer& renderer, float alpha, float duration) { return alphaOf(renderer, alpha, duration); }

}  // namespace platform::tween

/*
 * Gives the sprite renderer a material shared by all instances and sends it the effect amount. The
 * amount is set on the renderer, not on the material. Changes arrive through setIntensity at once,
 * or through update when the stored value differs from the last one applied.
 */
#include "visual/VETRAGrayscale.h"

#include <algorithm>

#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

std::shared_ptr<platform::Material>& VETRAGrayscale::GrayScaleMaterial() {
    return platform::EngineOwned<std::shared_ptr<platform::Material>, VETRAGrayscale>{}.get();
}

void VETRAGrayscale::onCreate() {
    auto& shared = GrayScaleMaterial();
    // While the shader is not found the pointer stays null, so the next instance created tries
    // again.
    if (!shared)
        if (auto shader = platform::Shader::find("Sprites/VETRAGrayScale")) shared = std::make_shared<platform::Material>(shader);
    _renderer = sceneObject().getComponent<platform::SpriteRenderer>();
    if (!_renderer) {
        platform::Log::warning("VETRAGrayscale is on " + sceneObject().name() + ", which has no SpriteRenderer.");
        return;
    }
    if (shared) {
        _renderer->setSharedMaterial(shared);
        SetEffectIntensity(_intensity);
        oldItensity = _intensity;
    } else {
        platform::Log::warning("Could not load VETRAGrayScale shader!!!!");
        // Without the shader the sprite is made partly transparent instead.
        _renderer->color.a = 0.75f;
    }
}

void VETRAGrayscale::setIntensity(float value) {
    _intensity = value;
    SetEffectIntensity(value);
    // Marks the value as applied, so update does not send it again.
    oldItensity = value;
}

void VETRAGrayscale::SetEffectIntensity(float intensity) {
    if (!_renderer || !GrayScaleMaterial()) return;
    // Only the sent value is clamped: a stored 1.5 stays 1.5 and is sent as 1.
    _renderer->setFloat("_EffectAmount", std::clamp(intensity, 0.0f, 1.0f));
}

void VETRAGrayscale::update() {
    // The stored intensity may be animated; a change is applied in the next frame.
    if (_intensity != oldItensity) {
        SetEffectIntensity(_intensity);
        oldItensity = _intensity;
    }
}

#pragma once
// Fades a sprite between full colour (0) and grey (1) through the grey sprite shader.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"

class VETRAGrayscale : public platform::Component {
    PLATFORM_COMPONENT(VETRAGrayscale)
public:
    // One material for every instance, made from "Sprites/VETRAGrayScale" on first use.
    static std::shared_ptr<platform::Material>& GrayScaleMaterial();

    float Intensity() const { return _intensity; }
    // Stores the value and applies it at once (clamped).
    void setIntensity(float value);
    // Apply an intensity without changing the stored one.
    void SetGrayScale() { SetEffectIntensity(1); }
    void SetColored() { SetEffectIntensity(0); }
    void SetEffectIntensity(float intensity);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Fades a sprite between full colour (0) and grey (1).");
        f.field("_intensity", &VETRAGrayscale::_intensity);
    }

protected:
    void onCreate() override;
    void update() override;

private:
    float _intensity = 1;
    float oldItensity = 1;
    platform::Ref<platform::SpriteRenderer> _renderer;
};

#pragma once
// Draws a sprite at its object's transform, tinted by a colour, with a material; each
// renderer can carry its own float material properties.

#include <map>
#include <memory>
#include <string>

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteLook;

// Every member: frame thread only.
class SpriteRenderer : public Renderer {
    PLATFORM_COMPONENT(SpriteRenderer)
public:
    std::shared_ptr<const Sprite> sprite;  // none draws nothing
    Color color = Color::white();
    bool flipX = false, flipY = false;

    // The material all renderers of a look share; none is the plain sprite look.
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    // Shares the material (none: the plain look).
    void setSharedMaterial(std::shared_ptr<Material> material) { sharedMaterial_ = std::move(material); }
    // This renderer's own value of a material property, over the shared material's.
    void setFloat(const std::string& name, float value) { ownFloats_[name] = value; }
    // The renderer's own value, else the shared material's, else 0.
    float getFloat(const std::string& name) const;
    // Whether the renderer has its own value of the property.
    bool hasOwnFloat(const std::string& name) const { return ownFloats_.count(name) != 0; }

    // How many grey and icy looks of the sprite-effect kit (GrayscaleLook, FrozenLook on this
    // object or one above it) cover the renderer. A covered renderer draws all grey or all icy
    // (icy over grey), whatever its colour and material say.
    int grayscaleLooks() const { return grayscaleLooks_; }
    int frozenLooks() const { return frozenLooks_; }

    // The world box around the sprite's quad; an empty box at the object without a sprite.
    Bounds bounds() const override;
    // Draws the quad tinted by `color`; nothing without a sprite or when fully transparent.
    void draw(DrawContext& context) const override;
    // The quad's world corners: bottom-left, bottom-right, top-right, top-left. Kept until the
    // transform (or one above it), the sprite's extent or a flip changes.
    const std::array<Vec3, 4>& worldCorners() const;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Draws a sprite at its object, by sorting layer and order.");
        f.field("sprite", &SpriteRenderer::sprite);
        f.field("color", &SpriteRenderer::color);
        f.field("flipX", &SpriteRenderer::flipX);
        f.field("flipY", &SpriteRenderer::flipY);
        describeRendererFields<F, SpriteRenderer>(f);
        f.template setter<ShaderName>("material", [](SpriteRenderer& r, ShaderName shader) {
            r.sharedMaterial_ = shader.shader ? std::make_shared<Material>(shader.shader) : nullptr;
        });
        f.template setter<std::map<std::string, float>>("materialProperties",
                                                       [](SpriteRenderer& r, std::map<std::string, float> values) {
                                                           for (auto& [k, v] : values) r.ownFloats_[k] = v;
                                                       });
    }

private:
    friend class SpriteLook;
    int grayscaleLooks_ = 0, frozenLooks_ = 0;
    // The corners last worked out, for the quad's local extent (left, right, bottom, top, flips
    // applied) at the transform's world version.
    mutable std::array<Vec3, 4> corners_{};
    mutable float cornersExtent_[4] = {};
    mutable std::uint32_t cornersVersion_ = 0;
    mutable bool cornersKept_ = false;
    std::shared_ptr<Material> sharedMaterial_;
    std::map<std::string, float> ownFloats_;
};

// A map of float properties: { "_EffectAmount": 0.5 }.
template <>
struct FieldCodec<std::map<std::string, float>> {
    static Binder<std::map<std::string, float>> parse(const Json& j, ParseContext& c);
};

}  // namespace platform

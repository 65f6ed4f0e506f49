/*
 * Turns a sprite renderer's state into one quad for the draw context: four world corners, a tint,
 * and amounts of grey and frost. bounds() and draw() both take their corners from worldCorners(),
 * which keeps its last result and works it out again only when the quad's local extent or the
 * transform's world version differs.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"

namespace platform {

float SpriteRenderer::getFloat(const std::string& name) const {
    if (auto it = ownFloats_.find(name); it != ownFloats_.end()) return it->second;
    return sharedMaterial_ ? sharedMaterial_->getFloat(name) : 0.0f;
}

const std::array<Vec3, 4>& SpriteRenderer::worldCorners() const {
    static const std::array<Vec3, 4> none{};
    if (!sprite) return none;
    Vec2 size = sprite->size();
    Vec2 pivot = sprite->pivot();
    // Distances from the pivot, in local units: a width of 2 with pivot.x 0.25 gives left -0.5 and
    // right 1.5. Flipped, they become 0.5 and -1.5, so left may be greater than right from here
    // on.
    float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
    // A flip mirrors the quad about the pivot; the corners keep naming the texture's corners.
    if (flipX) {
        left = -left;
        right = -right;
    }
    if (flipY) {
        bottom = -bottom;
        top = -top;
    }
    const Transform& t = transform();
    const std::uint32_t version = t.worldVersion();
    // Comparing the extent rather than the sprite lets an animation between frames of equal size
    // and pivot reuse the corners.
    if (cornersKept_ && version == cornersVersion_ && cornersExtent_[0] == left && cornersExtent_[1] == right &&
        cornersExtent_[2] == bottom && cornersExtent_[3] == top)
        return corners_;
    // The world transform is affine: the origin and two axes give every corner.
    Vec3 origin, ax, ay;
    const Quat q = t.localRotation();
    if (!t.parent() && q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1) {
        // A sprite at the root that is not turned (most of them): the same sums as the general
        // case below, whose rotations are then exact no-ops, without the rotations.
        const Vec3 p = t.localPosition(), s = t.localScale();
        origin = p;
        // Adding p and taking it off again is not idle: it rounds as transformPoint() minus the
        // origin does below, where plain {s.x, 0, 0} could differ slightly.
        ax = (Vec3{s.x, 0, 0} + p) - origin;
        ay = (Vec3{0, s.y, 0} + p) - origin;
    } else {
        origin = t.transformPoint({0, 0, 0});
        ax = t.transformPoint({1, 0, 0}) - origin;
        ay = t.transformPoint({0, 1, 0}) - origin;
    }
    auto at = [&](float x, float y) { return origin + ax * x + ay * y; };
    corners_[0] = at(left, bottom);
    corners_[1] = at(right, bottom);
    corners_[2] = at(right, top);
    corners_[3] = at(left, top);
    cornersExtent_[0] = left;
    cornersExtent_[1] = right;
    cornersExtent_[2] = bottom;
    cornersExtent_[3] = top;
    cornersVersion_ = version;
    cornersKept_ = true;
    return corners_;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return {transform().position(), {}};
    const auto& c = worldCorners();
    // Flips and rotation change which corner is lowest, so all four are compared.
    Vec3 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

void SpriteRenderer::draw(DrawContext& context) const {
    if (!sprite || color.a <= 0) return;
    QuadLook look;
    // The material's grey can be partial and comes from the renderer's own value first; an amount
    // of 1.5 is drawn as 1.
    if (sharedMaterial_ && sharedMaterial_->shader()->effect() == Shader::Effect::Grayscale)
        look.gray = std::clamp(getFloat("_EffectAmount"), 0.0f, 1.0f);
    // Set after the material's amount so that a look wins: 0.3 from the material becomes 1. With
    // both kinds of look, grey and frost are both passed on as 1.
    if (grayscaleLooks_ > 0) look.gray = 1;
    if (frozenLooks_ > 0) look.frost = 1;
    context.drawQuad(*sprite->texture(), sprite->rect(), worldCorners(), color, look);
}

Binder<std::map<std::string, float>> FieldCodec<std::map<std::string, float>>::parse(const Json& j, ParseContext& c) {
    if (!j.is_object()) c.fail("expected an object of numbers, found " + jsonTypeName(j));
    std::map<std::string, float> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_number()) c.fail("property \"" + it.key() + "\" must be a number");
        values[it.key()] = numberAs<float>(it.value(), c);
    }
    // The binder replaces the whole target map; the renderer's "materialProperties" setter then
    // merges the values into its own, one by one.
    return [values](std::map<std::string, float>& out, BuildContext&) { out = values; };
}

}  // namespace platform

/*
 * Keeps count, inside each covered renderer, of the looks lying on it: creation raises the count
 * and destruction lowers it.
 */
#include "platform/render/SpriteLook.h"

#include "platform/core/SceneObject.h"

namespace platform {

std::vector<SpriteRenderer*> SpriteLook::covered() const {
    std::vector<SpriteRenderer*> out;
    for (auto& r : renderers_)
        if (r) out.push_back(r.get());
    return out;
}

void SpriteLook::hold(SpriteRenderer& renderer, int delta) const {
    int& count = kind() == Kind::Grayscale ? renderer.grayscaleLooks_ : renderer.frozenLooks_;
    count += delta;
    if (count < 0) count = 0;
}

void SpriteLook::onCreate() {
    // applied_ pairs one raise with one lowering, so a repeated call leaves the counts right.
    if (applied_) return;
    applied_ = true;
    for (SpriteRenderer* r : sceneObject().getComponentsInChildren<SpriteRenderer>(true)) {
        renderers_.emplace_back(r);
        hold(*r, +1);
    }
}

void SpriteLook::onDestroy() {
    if (!applied_) return;
    applied_ = false;
    // Refs that no longer lead to a renderer are skipped.
    for (auto& r : renderers_)
        if (r) hold(*r, -1);
    renderers_.clear();
}

}  // namespace platform

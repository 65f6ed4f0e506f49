#pragma once
// The base of the sprite-effect kit's looks: a component that, while it lives, draws every
// sprite renderer of its object and of the object's children (those there when the look comes
// to life) grey or icy. Several looks may cover one renderer; it keeps the look until the last
// of them goes. The looks leave the renderers' colours and materials alone, so colour tweens
// and the grey material go on working under them.
//
// A look added to an inactive object comes to life when the object is first activated.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

// Every member: frame thread only.
class SpriteLook : public Component {
public:
    enum class Kind { Grayscale, Frozen };
    // Which look it is.
    virtual Kind kind() const = 0;
    // The renderers it covers.
    std::vector<SpriteRenderer*> covered() const;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void hold(SpriteRenderer& renderer, int delta) const;
    std::vector<Ref<SpriteRenderer>> renderers_;
    bool applied_ = false;
};

}  // namespace platform

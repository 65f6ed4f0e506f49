// The engine layer's component types, in one list.
// A field's codec must be seen where its type is registered: the headers of the asset codecs
// the fields use are included here.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/FrozenLook.h"
#include "platform/render/GrayscaleLook.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

void registerPlatformTypes(TypeRegistry& registry) {
    registry.add<AudioSource>();
    registry.add<BoxCollider2D>();
    registry.add<Camera>();
    registry.add<CircleCollider2D>();
    registry.add<FrozenLook>();
    registry.add<GrayscaleLook>();
    registry.add<LineRenderer>();
    registry.add<ParticleSystem>();
    registry.add<Rigidbody2D>();
    registry.add<SpriteRenderer>();
    registry.add<TextRenderer>();

    // ui
    registry.add<ui::Button>();
    registry.add<ui::Canvas>();
    registry.add<ui::Image>();
    registry.add<ui::InputField>();
    registry.add<ui::RectTransform>();
    registry.add<ui::Slider>();
    registry.add<ui::Text>();
    registry.add<ui::Toggle>();
    registry.add<VideoPlayer>();
}

}  // namespace platform

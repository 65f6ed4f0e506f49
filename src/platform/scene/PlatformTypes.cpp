// The engine layer's component types, in one list.
// A field's codec must be seen where its type is registered: the headers of the asset codecs
// the fields use are included here.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/text/TextRenderer.h"

namespace platform {

void registerPlatformTypes(TypeRegistry& registry) {
    registry.add<AudioSource>();
    registry.add<BoxCollider2D>();
    registry.add<Camera>();
    registry.add<CircleCollider2D>();
    registry.add<LineRenderer>();
    registry.add<Rigidbody2D>();
    registry.add<SpriteRenderer>();
    registry.add<TextRenderer>();
}

}  // namespace platform

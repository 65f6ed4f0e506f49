/*
 * Takes a snapshot of the transform, and of the sprite colour if asked, on creation and writes it
 * back on DoReset.
 */
#include "toolkit/ObjectResetter.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

void ObjectResetter::onCreate() { GetOriginal(); }

void ObjectResetter::GetOriginal() {
    position_ = transform().position();
    scale_ = transform().localScale();
    euler_ = transform().eulerAngles();
    if (!ResetColor) return;
    renderer_ = sceneObject().getComponent<platform::SpriteRenderer>();
    if (!renderer_)
        throw std::runtime_error("ObjectResetter on " + sceneObject().name() +
                                 ": ResetColor is set but the object has no SpriteRenderer.");
    color_ = renderer_->color;
}

void ObjectResetter::DoReset() {
    transform().setPosition(position_);
    transform().setLocalScale(scale_);
    transform().setEulerAngles(euler_);
    // GetOriginal looks the renderer up only while ResetColor is set, so a flag turned on later
    // restores no colour until GetOriginal runs again.
    if (ResetColor && renderer_) renderer_->color = color_;
}

#include "visual/ScalePulser.h"

#include "platform/core/SceneObject.h"

void ScalePulser::onCreate() { oldScale = transform().localScale(); }

void ScalePulser::startPulsating(platform::Vec3 scaleAmount, float duration) {
    // Two routines would tween the one scale against each other.
    stopRoutine(routine_);
    pulsating.kill(false);
    isShaking = true;
    routine_ = startRoutine(pulse(this, scaleAmount, duration));
}

void ScalePulser::endPulsating() {
    if (isShaking) {
        pulsating.kill(false);
        isShaking = false;
    }
    transform().setLocalScale(oldScale);
}

platform::Routine ScalePulser::pulse(ScalePulser* self, platform::Vec3 amount, float duration) {
    // The host stops this routine when it goes, so `self` outlives every step.
    const float half = duration / 2;
    while (self->isShaking) {
        self->pulsating = platform::tween::scale(self->transform(), self->oldScale + amount, half).setEase(platform::Ease::Linear);
        co_yield platform::waitSeconds(half);
        if (!self->isShaking) break;
        self->pulsating = platform::tween::scale(self->transform(), self->oldScale, half).setEase(platform::Ease::Linear);
        co_yield platform::waitSeconds(half);
    }
}

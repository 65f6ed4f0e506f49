/*
 * Drives a rigid body by input: update switches it between kinematic and dynamic and turns clicks
 * and ended touches into upward force, and lateUpdate then fixes the forward speed and limits the
 * tilt. Without a body, both do nothing.
 */
#include "toolkit/FlappyChar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "toolkit/PointerHits.h"

using platform::Input;

void FlappyChar::onCreate() {
    body = sceneObject().getComponent<platform::Rigidbody2D>();
    if (!body) platform::Log::error("FlappyChar on " + sceneObject().name() + " has no Rigidbody2D: it cannot fly.");
}

void FlappyChar::flap() {
    if (body) body->addForce({0, forceToAdd});
}

void FlappyChar::update() {
    if (!body) return;
    if (dead) body->setKinematic(true);
    else if (body->isKinematic()) body->setKinematic(false);
    if (Input::getMouseButtonDown(0)) {
        if (PointerHits::hitsComponentNamed(Input::mousePosition(), hitExceptionScriptNames)) return;
        flap();
    }
    for (const platform::Touch& touch : Input::touches()) {
        if (touch.phase != platform::TouchPhase::Ended) continue;
        if (PointerHits::hitsComponentNamed(Input::mousePosition(), hitExceptionScriptNames)) return;
        flap();
        flap();
        return;
    }
}

void FlappyChar::lateUpdate() {
    if (dead || !body) return;
    // The vertical part is kept, so gravity and flaps still act.
    body->setVelocity({speed, body->velocity().y});
    // A rotation of 350 becomes -10 and is left alone; 300 becomes -60 and is set to -45.
    float angle = std::remainder(body->rotation(), 360.0f);  // (-180, 180]
    const float clamped = std::clamp(angle, -45.0f, 45.0f);
    if (clamped != angle) body->setRotation(clamped);
}

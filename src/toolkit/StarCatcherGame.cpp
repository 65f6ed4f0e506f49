/*
 * Runs one round: triggers reported by the rocket catch stars or cost lives, and update handles
 * jumps, falls and the bird. A win or a loss goes through end, which sets over_; after that update
 * and touched return early, so the result stays as it is.
 */
#include "toolkit/StarCatcherGame.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

void StarCatcherGame::start() {
    if (!rocket) {
        platform::Log::error("StarCatcherGame on " + sceneObject().name() + " has no rocket.");
        return;
    }
    platform::Ref<StarCatcherGame> self(this);
    rocket->RocketCharTriggered.add(this, [self](RocketChar*, platform::Collider2D* other) {
        if (self) self.get()->touched(other);
    });
    for (auto* banner : {winBanner.get(), loseBanner.get()})
        if (banner) banner->setActive(false);
    if (bird) bird->Init();
}

void StarCatcherGame::update() {
    if (!rocket || over_) return;
    if (platform::Input::getKeyDown(platform::KeyCode::Space)) rocket->addJump();
    // The reset in loseLife is what brings the rocket back above fallY; without it, each further
    // frame would cost another life.
    if (rocket->transform().position().y < fallY) loseLife();
    if (pointer) pointer->LookAtObject(rocket->sceneObject());
    if (bird && birdResetter) {
        const platform::Vec3 p = bird->transform().position();
        if (p.x > birdMaxX || p.y < birdMinY) {
            birdResetter->DoReset();
            if (bird->body) bird->body->setVelocity({0, 0});
        }
    }
}

void StarCatcherGame::touched(platform::Collider2D* other) {
    if (over_ || !other) return;
    platform::SceneObject& o = other->sceneObject();
    if (o.name().find(hazardName) != std::string::npos) {
        loseLife();
        return;
    }
    for (auto& star : stars) {
        // A caught star is inactive, so touching it again does not count. Entries must be
        // distinct: a star listed twice adds two to the total but can be caught only once.
        if (star.get() != &o || !o.activeSelf()) continue;
        o.setActive(false);
        ++caught_;
        platform::Log::info("Star caught: " + std::to_string(caught_) + " of " + std::to_string(stars.size()));
        if (caught_ == static_cast<int>(stars.size())) end(winBanner);
        return;
    }
}

void StarCatcherGame::loseLife() {
    // Without a LifeHUD the first loss ends the round.
    const int left = lives ? lives->decreaseLifes() : 0;
    platform::Log::info("Life lost: " + std::to_string(left) + " left");
    if (rocketResetter) rocketResetter->DoReset();
    if (rocket->body) rocket->body->setVelocity({0, 0});
    if (left == 0) end(loseBanner);
}

void StarCatcherGame::end(const platform::Ref<platform::SceneObject>& banner) {
    over_ = true;
    // canMove blocks only the sideways steps; jumps stop because update returns early once over_
    // is set.
    rocket->canMove = false;
    if (banner) banner->setActive(true);
}

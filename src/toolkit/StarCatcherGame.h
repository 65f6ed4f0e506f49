#pragma once
// A small arcade game put together from the toolkit's pieces: a rocket (RocketChar) runs and
// jumps (Space) after stars; a spike costs a life (LifeHUD) and puts the rocket back at its start
// (ObjectResetter), as does a fall off the ground; a pointer (LookAtMouse) follows the rocket and
// a bird (FlappyChar) crosses the sky, flapping on every click, and starts over when it leaves.
// All stars caught shows the win banner; no lives left, the other one.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reflection/ContentCheck.h"
#include "toolkit/FlappyChar.h"
#include "toolkit/LifeHUD.h"
#include "toolkit/LookAtMouse.h"
#include "toolkit/ObjectResetter.h"
#include "toolkit/RocketChar.h"

class StarCatcherGame : public platform::Component {
    PLATFORM_COMPONENT(StarCatcherGame)
public:
    platform::Ref<RocketChar> rocket;
    platform::Ref<ObjectResetter> rocketResetter;
    platform::Ref<LifeHUD> lives;
    std::vector<platform::Ref<platform::SceneObject>> stars;
    // A trigger whose object's name contains this costs a life.
    std::string hazardName = "Spike";
    // Below this height the rocket has fallen off.
    float fallY = -7;
    platform::Ref<LookAtMouse> pointer;  // optional
    platform::Ref<FlappyChar> bird;      // optional
    platform::Ref<ObjectResetter> birdResetter;
    float birdMaxX = 11, birdMinY = -7;
    platform::Ref<platform::SceneObject> winBanner, loseBanner;

    int caught() const { return caught_; }
    bool over() const { return over_; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A small arcade game made of the toolkit's pieces (the demo's \"Arcade\").");
        f.field("rocket", &StarCatcherGame::rocket);
        f.field("rocketResetter", &StarCatcherGame::rocketResetter);
        f.field("lives", &StarCatcherGame::lives);
        f.field("stars", &StarCatcherGame::stars);
        f.field("hazardName", &StarCatcherGame::hazardName);
        f.field("fallY", &StarCatcherGame::fallY);
        f.field("pointer", &StarCatcherGame::pointer);
        f.field("bird", &StarCatcherGame::bird);
        f.field("birdResetter", &StarCatcherGame::birdResetter);
        f.field("birdMaxX", &StarCatcherGame::birdMaxX);
        f.field("birdMinY", &StarCatcherGame::birdMinY);
        f.field("winBanner", &StarCatcherGame::winBanner);
        f.field("loseBanner", &StarCatcherGame::loseBanner);
    }
    // What `magazine --check` asks of it beyond reading its fields (ToolkitChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    void update() override;

private:
    void touched(platform::Collider2D* other);
    void loseLife();
    void end(const platform::Ref<platform::SceneObject>& banner);
    int caught_ = 0;
    bool over_ = false;
};

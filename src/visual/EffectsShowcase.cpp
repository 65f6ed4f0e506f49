/*
 * Connects four buttons to actions that switch or start visual effects and log the outcome. The
 * toggles keep no flag here: they take the present state from the effect calls or from the pulser.
 * Star bursts are numbered, so overlapping ones can be told apart in the log.
 */
#include "visual/EffectsShowcase.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/SpriteEffects.h"
#include "visual/ParticleSystemCleaner.h"

using platform::Log;
namespace effects = platform::SpriteEffects;

void EffectsShowcase::start() {
    auto bind = [this](platform::Ref<platform::ui::Button>& button, void (EffectsShowcase::*action)()) {
        // An unset button is skipped, so the screen also works with some of them missing. `action`
        // is captured by value because bind's parameters are gone when a click arrives.
        if (button) button->onClick.add(this, [this, action] { (this->*action)(); });
    };
    bind(greyButton, &EffectsShowcase::toggleGrey);
    bind(frozenButton, &EffectsShowcase::toggleFrozen);
    bind(starsButton, &EffectsShowcase::playStars);
    bind(pulseButton, &EffectsShowcase::togglePulse);
}

void EffectsShowcase::toggleGrey() {
    if (!greyPicture) return;
    // Removal doubles as the test: true means the look was on and has just been taken off, false
    // means it has to be added.
    if (effects::removeGrayscale(*greyPicture)) {
        Log::info("Effects: grey look off");
    } else {
        effects::addGrayscale(*greyPicture);
        Log::info("Effects: grey look on");
    }
}

void EffectsShowcase::toggleFrozen() {
    if (!frozenPicture) return;
    if (effects::removeFrozen(*frozenPicture)) {
        Log::info("Effects: frozen look off");
    } else {
        effects::addFrozen(*frozenPicture);
        Log::info("Effects: frozen look on");
    }
}

void EffectsShowcase::playStars() {
    if (!starsFX) {
        Log::warning("EffectsShowcase has no star-burst template.");
        return;
    }
    // Without an icy picture the burst appears at this object's own position.
    const platform::Vec3 at = frozenPicture ? frozenPicture->transform().position() : transform().position();
    auto& stars = starsFX.instantiate(at, transform().rotation());
    auto* cleaner = stars.getComponent<ParticleSystemCleaner>();
    if (!cleaner) {
        Log::warning("The star-burst template " + starsFX.name() + " has no ParticleSystemCleaner.");
        return;
    }
    // Copied into the handler below, so a burst that ends after a later one has started still logs
    // its own number. The first burst is 1.
    const int number = ++bursts_;
    Log::info("Effects: star burst " + std::to_string(number) + " started");
    // A ResetEvent on the cleaner drops this handler, since it removes all subscribers and adds
    // back just the clean-up.
    cleaner->ParticleSystemDone.add([number](ParticleSystemEvent*) {
        Log::info("Effects: star burst " + std::to_string(number) + " done");
    });
}

void EffectsShowcase::togglePulse() {
    if (!pulser) return;
    if (pulser->isShaking) {
        pulser->endPulsating();
        Log::info("Effects: pulsing off");
    } else {
        pulser->startPulsating();
        Log::info("Effects: pulsing on");
    }
}

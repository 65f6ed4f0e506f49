/*
 * Decides at start whether the user still has to see the intro, and if so hands over to a routine
 * that waits frame by frame until the navigator has no pending scene.
 */
#include "video/CustomIntroLoader.h"

#include "navigation/Navigator.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Log.h"

namespace {
VetraUtils::Data::ISettings* settings() { return VetraUtils::Data::SettingsFactory::Settings(); }
}  // namespace

void CustomIntroLoader::start() {
    if (!settings()) {
        platform::Log::warning("CustomIntroLoader: no settings are set; the intro is not shown.");
        return;
    }
    if (!settings()->playedIntro()) startRoutine(loadIntroWhenIdle(this));
}

platform::Routine CustomIntroLoader::loadIntroWhenIdle(CustomIntroLoader*) {
    while (!Navigator::getInstance().sceneToLoad().empty()) co_yield platform::waitEndOfFrame();
    // Fetched again after the wait, since the pointer may be null by now; the intro loads either
    // way.
    if (auto* s = settings()) s->setPlayedIntro(true);
    Navigator::getInstance().LoadLevel("Intro1");
}

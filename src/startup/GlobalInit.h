#pragma once
// The start-up sequence: from the first scene to the main interface "Interface".

#include <string>

#include "network/VersionCheckState.h"
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Template.h"

class GlobalInit : public platform::Component {
    PLATFORM_COMPONENT(GlobalInit)
public:
    // The loading screen's template object.
    platform::Template loadingScreenTemplate;

    // Goes on to the first scene after the start-up (firstSceneAfterStartup).
    void versionCheckDone(VersionCheckState state);
    // "VideoDownloader" when the videos are stored offline (and the product has that scene),
    // else "Interface".
    static std::string firstSceneAfterStartup();
    // Requests the logo movie and opens the video scene (not part of the start-up sequence).
    void openLogo();
    // Opens "PrivacyPolicy" until the privacy policy has been accepted, "Interface" after.
    void loadPrivacyPolicy();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The start-up of the first scene: the settings, the loading screen, then \"Interface\".");
        f.field("loadingScreenTemplate", &GlobalInit::loadingScreenTemplate)
            .note("the loading screen every scene change shows (the standard \"@LoadingScreen\")");
    }

protected:
    void onCreate() override;

private:
    void OnServicesInitComplete(bool result);
    static platform::Routine DoGlobalInit(GlobalInit* self);
};

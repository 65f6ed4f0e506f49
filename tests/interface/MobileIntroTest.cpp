// The home screen's intro on a phone or tablet: the movie carried with the product when the
// scene says it is offline, fetched otherwise; a desktop always fetches it.

#include "HomeFixture.h"
#include "interface/MovieConfig.h"
#include "platform/device/PlatformProfile.h"

using namespace interface_test;
using platform::DeviceKind;
using platform::PlatformProfile;

TEST(MobileIntro, OnlyAPhoneWithTheIntroOfflinePlaysTheCarriedMovie) {
    struct Case {
        DeviceKind kind;
        bool introIsOffline;
        MovieConfig::MovieType type;
    };
    const Case cases[] = {
        {DeviceKind::Mobile, true, MovieConfig::MovieType::STREAMING_ASSETS},
        {DeviceKind::Mobile, false, MovieConfig::MovieType::NORMAL},
        {DeviceKind::Desktop, true, MovieConfig::MovieType::NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PlatformProfile::name(c.kind)) + (c.introIsOffline ? ", offline" : ", fetched"));
        Home home({}, {}, c.kind);
        MovieConfig::Consume();
        home.settings().setPlayedIntro(false);  // the start-up's own home screen played it already
        home.h.loadSceneText("Interface", interfaceScene([&c](auto& scene) {
            for (auto& o : scene["objects"])
                if (o["id"] == "interface") {
                    o["components"][0]["hasIntro"] = true;
                    o["components"][0]["introIsOffline"] = c.introIsOffline;
                }
        }));
        home.h.step(2);
        auto request = MovieConfig::Consume();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->targetMovie, "intro.mp4");
        EXPECT_EQ(request->type, c.type);
    }
}

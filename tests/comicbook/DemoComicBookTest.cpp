// The demo's comic book of chapter 1 as the scene starts: it reads and checks cleanly, every kind
// of action plays a part in it, and what later panels show already stands in its start state (the
// panels hidden, the owl not yet grown) while the first panel plays.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "comicbook/ComicBookScene.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"
#include "platform/text/TextRenderer.h"

namespace {

platform::SceneObject& named(const std::string& name) {
    for (platform::SceneObject* o : platform::Engine::current().objects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object " + name);
}

}  // namespace

TEST(DemoComicBook, StartsCleanWithEveryKindOfActionAndLaterPanelsWaitingInTheirStartState) {
    platform::testing::Harness h({.product = "content/demo"});
    h.loadScene("cap1comic4");
    h.advance(1.0);
    EXPECT_EQ(h.log().count(platform::LogLevel::Error, ""), 0u);
    auto* book = platform::findObjectOfType<ComicBook::ComicBookScene>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->currentSlideIndex, 0);

    std::set<std::string> kinds;
    for (auto& slide : book->allSlides)
        for (auto& action : slide->actions) kinds.insert(std::string(action->typeName()));
    EXPECT_EQ(kinds, (std::set<std::string>{"ActivateGOAction", "FadeAction", "MoveAction", "QuestionAction",
                                            "RotateAction", "ScaleAction", "ShakeAction", "SoundAction",
                                            "WaitAction"}));

    // The first panel is in, with Roxi on her way; the others are still blank pages.
    EXPECT_FLOAT_EQ(named("PanelMorning").getComponent<platform::SpriteRenderer>()->color.a, 1.0f);
    for (const char* later : {"PanelOrchard", "PanelPicnic", "PanelSunset"})
        EXPECT_FLOAT_EQ(named(later).getComponent<platform::SpriteRenderer>()->color.a, 0.0f) << later;
    for (const char* drawnLater : {"AppleTree", "Card2", "Fruit3", "RoxiHappy"})
        EXPECT_FLOAT_EQ(named(drawnLater).getComponent<platform::SpriteRenderer>()->color.a, 0.0f) << drawnLater;
    EXPECT_FLOAT_EQ(named("Caption4Text").getComponent<platform::TextRenderer>()->color.a, 0.0f);
    EXPECT_EQ(named("OwlInTree").transform().localScale().x, 0.0f);
    EXPECT_FALSE(named("TheEnd").activeSelf());
}

#pragma once
// Plays a comic book: its slides one after another. A click skips the running skip group of the
// current slide, or, as configured, starts the next slide or leaves the finished book. At the end
// it loads `nextScene` after a fade to black, or, when none is named, raises LastSceneFinished
// (a ComicBookJumper beside it then hands control back to the chapter play-list).
//
// Every action of every slide is initialised and sanity-checked when the scene starts, so that
// one look at the log shows every fault of the book; a slide that failed never starts.

#include <cstdint>
#include <string>
#include <vector>

#include "comicbook/ComicBookSlide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/reflection/ContentCheck.h"

class FadeScreen;

namespace ComicBook {

class ComicBookScene : public platform::Component {
    PLATFORM_COMPONENT(ComicBookScene)
public:
    using LastSceneFinishedDeleage = platform::Event<>;

    std::vector<platform::Ref<ComicBookSlide>> allSlides;
    bool AdvanceSlideOnlyWithClick = false;
    bool AdvanceSceneOnlyWithClick = false;
    bool activateDebugMode = false;
    std::string nextScene;
    float nextSceneDelay = 1;
    std::int32_t currentSlideIndex = -1;

    // Raised when the book ends without a next scene.
    LastSceneFinishedDeleage LastSceneFinished;

    // Starts the next slide, or ends the book after the last one.
    void StartNextSlide();
    // The slide handler when slides advance only by click.
    void MarkCurrentSlideFinished();

    bool currentSlideFinishedState() const { return currentSlideFinished; }
    bool currentSceneFinishedState() const { return currentSceneFinished; }
    FadeScreen* fadeScreen() const;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Plays a comic book: its slides one after another, then nextScene or the play-list's next entry.");
        f.field("allSlides", &ComicBookScene::allSlides);
        f.field("AdvanceSlideOnlyWithClick", &ComicBookScene::AdvanceSlideOnlyWithClick);
        f.field("AdvanceSceneOnlyWithClick", &ComicBookScene::AdvanceSceneOnlyWithClick);
        f.field("activateDebugMode", &ComicBookScene::activateDebugMode);
        f.field("nextScene", &ComicBookScene::nextScene);
        f.field("nextSceneDelay", &ComicBookScene::nextSceneDelay);
    }
    // What `magazine --check` asks of it beyond reading its fields (ComicBookChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    void update() override;

private:
    static platform::Routine LoadNextScene(ComicBookScene* self);
    void startLoadNextScene();
    void debugKeys();
    bool clickOnCloseButton() const;
    ComicBookSlide* slideAt(std::int32_t index) const;

    bool currentSlideFinished = false;
    bool currentSceneFinished = false;
    platform::Ref<FadeScreen> fScreen;
};

}  // namespace ComicBook

/*
 * Drives a book from SlideComplete events and mouse clicks. start() subscribes one of two handlers
 * to each slide, initialises and checks them all, then starts the first. StartNextSlide moves
 * currentSlideIndex from -1 up to the slide count, at which point the book is finished. Leaving it
 * goes through the LoadNextScene routine, started automatically or by a click. update() tests a
 * click in a fixed order: close button, finished book, question, finished slide, skip.
 */
#include "comicbook/ComicBookScene.h"

#include <stdexcept>

#include "comicbook/actions/QuestionAction.h"
#include "navigation/FadeScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace ComicBook {

using platform::Input;
using platform::KeyCode;

// Gives null for -1 (nothing started), for the slide count (book finished) and for an empty
// reference, so callers test the result instead of the index.
ComicBookSlide* ComicBookScene::slideAt(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(allSlides.size())) return nullptr;
    return allSlides[static_cast<std::size_t>(index)].get();
}

FadeScreen* ComicBookScene::fadeScreen() const { return fScreen.get(); }

void ComicBookScene::start() {
    fScreen = platform::Ref<FadeScreen>(FadeScreen::CreateFadeScreen(FadeState::INVISIBLE, "foreground9"));
    platform::Ref<ComicBookScene> self(this);
    for (auto& ref : allSlides) {
        ComicBookSlide* slide = ref.get();
        if (!slide) continue;
        if (AdvanceSlideOnlyWithClick)
            slide->SlideComplete.add(this, [self](ComicBookSlide&) {
                if (auto* s = self.get()) s->MarkCurrentSlideFinished();
            });
        else
            slide->SlideComplete.add(this, [self](ComicBookSlide&) {
                if (auto* s = self.get()) s->StartNextSlide();
            });
        // Every slide is initialised before the first one plays, because Init can already change
        // what is on screen: a fade of a later slide may hide its picture here.
        slide->Init();
    }
    // The whole book is checked now, so that every fault is in the log before the child plays.
    for (std::size_t i = 0; i < allSlides.size(); ++i) {
        if (ComicBookSlide* slide = allSlides[i].get()) slide->CheckActions();
        else platform::Log::error("Slide " + std::to_string(i) + " of " + sceneObject().name() + " is missing.");
    }
    if (activateDebugMode) {
        // There is no authoring editor in this program: debug mode is always a mistake here.
        throw std::runtime_error("Should not use debug mode outside of editor!");
    }
    StartNextSlide();
}

void ComicBookScene::StartNextSlide() {
    currentSlideFinished = false;
    currentSlideIndex += 1;
    // A missing slide (reported when the scene started) is passed over rather than ending the story.
    while (currentSlideIndex < static_cast<std::int32_t>(allSlides.size()) && !slideAt(currentSlideIndex))
        currentSlideIndex += 1;
    if (currentSlideIndex < static_cast<std::int32_t>(allSlides.size())) {
        // A slide without actions raises SlideComplete inside this call, which can re-enter
        // StartNextSlide or set currentSlideFinished. The index and the flag must therefore be
        // settled before it.
        slideAt(currentSlideIndex)->StartActions();
        return;
    }
    currentSlideIndex = static_cast<std::int32_t>(allSlides.size());
    currentSceneFinished = true;
    if (!AdvanceSceneOnlyWithClick) startLoadNextScene();
    platform::Log::info("Scene done!");
}

void ComicBookScene::MarkCurrentSlideFinished() { currentSlideFinished = true; }

void ComicBookScene::startLoadNextScene() { startRoutine(LoadNextScene(this)); }

platform::Routine ComicBookScene::LoadNextScene(ComicBookScene* self) {
    // A click has already been the wait when the scene advances by click, so nextSceneDelay
    // applies only to the automatic change.
    if (!self->AdvanceSceneOnlyWithClick) co_yield platform::waitSeconds(self->nextSceneDelay);
    if (self->nextScene.empty()) {
        self->LastSceneFinished.raise();
        co_return;
    }
    if (FadeScreen* fade = self->fScreen.get()) fade->FadeIn(0.7f);
    // Matches the length given to FadeIn, so the next scene loads when the fade is due to end; the
    // wait also runs when there is no fade screen.
    co_yield platform::waitSeconds(0.7);
    platform::Engine::current().scenes().loadScene(self->nextScene);
}

// Time runs at a tenth of the held digit: 3 gives 0.3, and no digit gives 1. With several held the
// highest wins, since later turns of the loop overwrite earlier ones.
void ComicBookScene::debugKeys() {
    static constexpr KeyCode row[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5,
                                      KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};
    static constexpr KeyCode pad[] = {KeyCode::Keypad1, KeyCode::Keypad2, KeyCode::Keypad3, KeyCode::Keypad4, KeyCode::Keypad5,
                                      KeyCode::Keypad6, KeyCode::Keypad7, KeyCode::Keypad8, KeyCode::Keypad9};
    float scale = 1;
    for (int k = 1; k <= 9; ++k)
        if (Input::getKey(row[k - 1]) || Input::getKey(pad[k - 1])) scale = static_cast<float>(k) / 10.0f;
    platform::Time::get().setTimeScale(scale);
}

bool ComicBookScene::clickOnCloseButton() const {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return false;
    const platform::Vec3 world = camera->screenToWorldPoint(Input::mousePosition());
    for (platform::Collider2D* c : platform::Physics2D::get().overlapPointAll({world.x, world.y}))
        if (c->isActiveAndEnabled() && c->sceneObject().name() == "closebtn") return true;
    return false;
}

void ComicBookScene::update() {
    if (activateDebugMode) debugKeys();
    if (!Input::getMouseButtonDown(0) && !Input::getMouseButtonDown(1)) return;
    // A click on the close button must not also skip or advance the story underneath it.
    if (clickOnCloseButton()) return;
    if (AdvanceSceneOnlyWithClick && currentSceneFinished) {
        startLoadNextScene();
        return;
    }
    if (ComicBookSlide* slide = slideAt(currentSlideIndex)) {
        // CurrentActionIndex equals the number of actions once a slide is complete, so it needs
        // the range check before it indexes the list.
        const std::int32_t i = slide->CurrentActionIndex;
        if (i >= 0 && i < static_cast<std::int32_t>(slide->actions.size())) {
            // A question takes its own clicks; the scene never skips it.
            if (dynamic_cast<Actions::QuestionAction*>(slide->actions[static_cast<std::size_t>(i)].get())) return;
        }
    }
    // Only click-advanced slides subscribe the handler that sets this flag; otherwise a click ends
    // up at DoSkipAction, which ignores a slide that is not running.
    if (currentSlideFinished) {
        if (AdvanceSlideOnlyWithClick) StartNextSlide();
    } else if (ComicBookSlide* slide = slideAt(currentSlideIndex)) {
        slide->DoSkipAction();
    }
}

}  // namespace ComicBook

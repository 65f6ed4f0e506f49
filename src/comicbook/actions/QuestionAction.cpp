/*
 * Shows a set of options of which one is right and holds the slide until it is clicked. Init()
 * draws the right option and the distractors, shuffles them over the displays and attaches a mouse
 * handler to each click area. DoAction() opens the question to clicks, which HandleClick() passes
 * to rightClick() or wrongClick(). Only the right answer dispatches completion. Init() relies on
 * SanityCheck() for the list sizes and indexes it uses, so the two must be changed together.
 */
#include "comicbook/actions/QuestionAction.h"

#include <algorithm>
#include <set>

#include "input/MouseEventSystem.h"
#include "minigames/ArrayUtils.h"
#include "minigames/Randomizer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/RendererTweens.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"

namespace ComicBook::Actions {

using VetraUtils::Common::ArrayUtils;
using VetraUtils::GameUtil::Randomizer;
using VetraUtils::Sound::SoundManager;

namespace {

// Any mode other than SOUND needs a picture and any mode other than IMAGE needs a sound, so a mode
// that is neither needs both.
bool needsPicture(QuestionAction::QuestionMode m) { return m != QuestionAction::QuestionMode::SOUND; }
bool needsSound(QuestionAction::QuestionMode m) { return m != QuestionAction::QuestionMode::IMAGE; }

}  // namespace

// Called by Init as well as by the slide's check, so it must stay free of side effects. The first
// fault found is the one returned.
std::string QuestionAction::SanityCheck() {
    if (!WaitToFinishBeforeNextAction)
        return "This action must not autoforward. User must answer question before he can continue!";
    if (optionDisplays.empty() || options.empty()) return "SpriteRenderer list and sprite list must be defined!";
    const std::size_t displays = optionDisplays.size();
    if (options.size() < displays)
        return "Have less options than places to display them. You either need less places to display or more options.";
    if (allSpritesCanBeCorrect) {
        // The question's picture and sound are looked up with the index of the right option, so
        // each list in use must be as long as the options.
        const bool picture = questionSprites.size() == options.size() && questionDisplay;
        const bool sound = questionSounds.size() == options.size();
        if ((needsPicture(questionMode) && !picture) || (needsSound(questionMode) && !sound))
            return "You have enabled allSpritesCanBeCorrect, but something is wrong in the Question properties section!";
    } else {
        if (correctSpriteIndexes.empty())
            return "If there are specific correct sprites correct sprite indexes list must be defined!";
        // One right option is shown and the other right ones are kept off the screen. With 3
        // displays and 2 correct indexes, 3 + 2 - 1 = 4 options are needed: the right one, the
        // unused right one and 2 distractors.
        const std::size_t need = displays + correctSpriteIndexes.size() - 1;
        if (options.size() < need)
            return "In order to display " + std::to_string(displays) +
                   " options while having only 1 good answer on screen, you most have a minimum of " +
                   std::to_string(need) + " possible options!";
        for (std::int32_t index : correctSpriteIndexes)
            if (index < 0 || index >= static_cast<std::int32_t>(options.size()))
                return "Correct sprite index " + std::to_string(index) + " is not an index of the options (0 to " +
                       std::to_string(options.size() - 1) + ")!";
    }
    if (ClickArea.size() != displays) return "Each display must have a designated click area!";
    for (std::size_t i = 0; i < displays; ++i) {
        platform::SpriteRenderer* display = optionDisplays[i].get();
        platform::Collider2D* area = ClickArea[i].get();
        if (!display || !area) return "SpriteRenderers used to display options must be either on/a direct child of the click area!";
        platform::SceneObject& on = display->sceneObject();
        platform::Transform* parent = on.transform().parent();
        // Clicks and the bad-click animation work on the area's object, so the display has to be
        // on it or directly below it to move or fade along.
        if (&on != &area->sceneObject() && !(parent && &parent->sceneObject() == &area->sceneObject()))
            return "SpriteRenderers used to display options must be either on/a direct child of the click area!";
    }
    if (ActionOnBadClick != ActionOnClick::NONE && actionOnBadClickLength == 0)
        return "If you want to run an animation when a user answers the question, actionOnClickLength cannot be 0!";
    return std::string(SANE);
}

void QuestionAction::Init() {
    if (badClickSound) badSound = SoundManager::getInstance()->addSound(badClickSound, SoundManager::SFX);
    else badSound.reset();

    // Draws over unusable settings could run dry or index past the lists: lay out nothing and
    // leave the slide's sanity check to say what is wrong.
    if (SanityCheck() != SANE) return;

    const int optionCount = static_cast<int>(options.size());
    std::set<int> excluded;
    {
        if (allSpritesCanBeCorrect) {
            Randomizer first(0, optionCount - 1, false);
            correctIndex = first.getRandom(false);
            excluded.insert(correctIndex);
        } else {
            Randomizer first(0, static_cast<int>(correctSpriteIndexes.size()) - 1, false);
            correctIndex = correctSpriteIndexes[static_cast<std::size_t>(first.getRandom(false))];
            // All the correct options are excluded, not just the drawn one, so that no second
            // right answer turns up among the distractors.
            excluded.insert(correctSpriteIndexes.begin(), correctSpriteIndexes.end());
        }
    }
    if (allSpritesCanBeCorrect && needsPicture(questionMode))
        questionDisplay->sprite = questionSprites[static_cast<std::size_t>(correctIndex)];

    std::vector<int> list{correctIndex};
    Randomizer distractors(0, optionCount - 1, false);
    // Every option is drawn at most once, and the check above leaves enough outside `excluded`.
    for (int draws = 0; draws < optionCount && list.size() < optionDisplays.size(); ++draws) {
        // With 5 options, 3 displays, correct indexes 0 and 3, and 3 chosen, draws of 0, 4, 3, 1
        // leave the list at 3, 4, 1: the excluded 0 and 3 use up draws without being added.
        const int drawn = distractors.getRandom(false);
        if (!excluded.count(drawn)) list.push_back(drawn);
    }
    // The right option is first in the list until now; without the shuffle it would always be on
    // the first display.
    ArrayUtils::randomizeList(list);

    shown_ = list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        optionDisplays[i]->sprite = options[static_cast<std::size_t>(list[i])];
        platform::SceneObject& area = ClickArea[i]->sceneObject();
        // The answer is remembered as the click area's object, because that is what HandleClick
        // compares with the event's target.
        if (list[i] == correctIndex) correctAnswer = platform::Ref<platform::SceneObject>(area);
        platform::Ref<QuestionAction> self(this);
        area.addComponent<MouseEventSystem>().MouseEvent.add(this, [self](platform::SceneObject* t, MouseEventType e) {
            if (auto* q = self.get()) q->HandleClick(t, e);
        });
    }
}

float QuestionAction::DoAction() {
    canClick = true;
    // Init leaves early when the settings are unusable, so correctIndex is tested again before it
    // indexes the sounds.
    if (allSpritesCanBeCorrect && needsSound(questionMode) && correctIndex >= 0 &&
        correctIndex < static_cast<std::int32_t>(questionSounds.size())) {
        auto manager = SoundManager::getInstance();
        if (auto clip = manager->addSound(questionSounds[static_cast<std::size_t>(correctIndex)])) clip->Play();
    }
    // The slide does not use this value; it waits for the completion that rightClick dispatches.
    return -1;
}

// DoSkipAction stops at a question before it would call this, and the scene passes no skip on
// while a question is the current action.
void QuestionAction::ForceFinish() { platform::Log::error("This type of action cannot be skiped!"); }

void QuestionAction::HandleClick(platform::SceneObject* target, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || !target) return;
    if (target == correctAnswer.get()) {
        canClick = false;
        rightClick();
        return;
    }
    // Each wrong area reacts once: repeated clicks neither replay the sound nor start a second
    // animation on the same object.
    for (auto& done : badClicks)
        if (done.get() == target) return;
    badClicks.emplace_back(target);
    wrongClick(*target);
}

// Animations and sounds of wrong answers are ended before the completion, since that lets the
// slide go on to its next action.
void QuestionAction::rightClick() {
    for (auto& t : allBadTweens) t.kill(true);
    for (auto& s : playingBad)
        if (s) s->Stop();
    DispatchComplete();
}

void QuestionAction::wrongClick(platform::SceneObject& target) {
    // The sound comes before the test for NONE, so it plays even when no animation is set. What
    // Play returns is kept so that rightClick can stop it.
    if (badSound)
        if (auto played = badSound->Play()) playingBad.push_back(std::move(played));
    if (ActionOnBadClick == ActionOnClick::NONE) return;
    const bool known = std::any_of(ClickArea.begin(), ClickArea.end(), [&](const platform::Ref<platform::Collider2D>& c) {
        return c && &c->sceneObject() == &target;
    });
    if (!known) {
        platform::Log::error("Something went horribly wrong, click area not found!");
        return;
    }
    if (ActionOnBadClick == ActionOnClick::TAKE_OUT) {
        allBadTweens.push_back(
            platform::tween::moveY(target.transform(), -15, actionOnBadClickLength).setEase(platform::Ease::Linear));
    } else {
        // Each sprite renderer found from the area's object gets its own tween, all kept in
        // allBadTweens so that rightClick can end them together.
        for (auto* renderer : target.getComponentsInChildren<platform::SpriteRenderer>())
            allBadTweens.push_back(
                platform::tween::color(*renderer, BadClickFadeTarget, actionOnBadClickLength).setEase(platform::Ease::Linear));
    }
}

}  // namespace ComicBook::Actions

#pragma once
// Stops a slide until the child picks the right picture. A row of option displays, each on (or a
// direct child of) its own click area, shows one correct option and distractors in random places.
// The question is either part of the slide's art and voice (specific correct pictures), or, when
// every option may be the correct one, posed by the action: the question picture, sound, or both
// of the drawn option. A wrong pick may play a sound and fade or drop away; the right pick ends
// the action. It is never skipped and always waits.
//
// Distractors never come from the correct set: with specific correct pictures no other right
// picture is shown as a wrong one. Init lays nothing out when the settings are unusable; the
// slide's sanity check then says what is wrong.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comicbook/ComicBookAction.h"
#include "input/MouseEventType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/reflection/Fields.h"
#include "platform/tween/Tween.h"

namespace VetraUtils::Sound {
class SoundClip;
class AudibleSound;
}  // namespace VetraUtils::Sound

namespace ComicBook::Actions {

class QuestionAction : public ComicBookAction {
    PLATFORM_COMPONENT(QuestionAction)
public:
    enum class QuestionMode : std::int32_t { SOUND = 0, IMAGE = 1, BOTH = 2 };
    enum class ActionOnClick : std::int32_t { NONE = 0, FADE = 1, TAKE_OUT = 2 };

    // Authored.
    std::vector<platform::Ref<platform::SpriteRenderer>> optionDisplays;
    std::vector<platform::Ref<platform::Collider2D>> ClickArea;
    std::vector<std::shared_ptr<const platform::Sprite>> options;
    bool allSpritesCanBeCorrect = false;
    std::vector<std::int32_t> correctSpriteIndexes;
    QuestionMode questionMode = QuestionMode::IMAGE;
    std::vector<std::shared_ptr<const platform::Sprite>> questionSprites;
    platform::Ref<platform::SpriteRenderer> questionDisplay;
    std::vector<std::shared_ptr<const platform::AudioClip>> questionSounds;
    ActionOnClick ActionOnBadClick = ActionOnClick::NONE;
    platform::Color BadClickFadeTarget{0, 0, 0, 0};
    std::shared_ptr<const platform::AudioClip> badClickSound;
    float actionOnBadClickLength = 0;
    bool canClick = false;

    // Run time.
    std::int32_t correctIndex = -1;
    platform::Ref<platform::SceneObject> correctAnswer;
    std::shared_ptr<VetraUtils::Sound::SoundClip> badSound;
    std::vector<std::shared_ptr<VetraUtils::Sound::AudibleSound>> playingBad;
    std::vector<platform::Ref<platform::SceneObject>> badClicks;
    std::vector<platform::Tween> allBadTweens;

    void Init() override;
    // Takes clicks from now on and, when the action poses the question, plays its sound; -1.
    float DoAction() override;
    std::string SanityCheck() override;
    // A question is never skipped: logs so and changes nothing.
    void ForceFinish() override;

    // The option shown by each display after Init, as indexes into `options` (empty when Init
    // laid nothing out).
    const std::vector<int>& shownOptions() const { return shown_; }

    // A click on one of the click areas.
    void HandleClick(platform::SceneObject* target, MouseEventType type);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A comic-book action that waits until the child picks the right picture.");
        ComicBookAction::describeFields(f);
        f.field("optionDisplays", &QuestionAction::optionDisplays)
            .note("the sprites that show the options, one per click area; the right option and distractors are dealt onto them at random");
        f.field("ClickArea", &QuestionAction::ClickArea)
            .note("the colliders the child clicks, one per display");
        f.field("options", &QuestionAction::options)
            .note("every picture that may be shown; correctSpriteIndexes names the right ones among them");
        f.field("allSpritesCanBeCorrect", &QuestionAction::allSpritesCanBeCorrect)
            .note("true: any option may be the right one, and the action poses the question (questionMode)");
        f.field("correctSpriteIndexes", &QuestionAction::correctSpriteIndexes)
            .note("indexes into options of the right pictures (unless allSpritesCanBeCorrect)");
        f.field("questionMode", &QuestionAction::questionMode);
        f.field("questionSprites", &QuestionAction::questionSprites)
            .note("per option, the picture that asks for it (questionMode IMAGE or BOTH)");
        f.field("questionDisplay", &QuestionAction::questionDisplay);
        f.field("questionSounds", &QuestionAction::questionSounds)
            .note("per option, the voice that asks for it (questionMode SOUND or BOTH)");
        f.field("ActionOnBadClick", &QuestionAction::ActionOnBadClick);
        f.field("BadClickFadeTarget", &QuestionAction::BadClickFadeTarget);
        f.field("badClickSound", &QuestionAction::badClickSound);
        f.field("actionOnBadClickLength", &QuestionAction::actionOnBadClickLength)
            .note("seconds the wrong pick's fade or fall lasts");
        f.field("canClick", &QuestionAction::canClick);
    }

private:
    void rightClick();
    void wrongClick(platform::SceneObject& target);

    std::vector<int> shown_;
};

}  // namespace ComicBook::Actions

template <>
struct platform::EnumNames<ComicBook::Actions::QuestionAction::QuestionMode> {
    using T = ComicBook::Actions::QuestionAction::QuestionMode;
    static constexpr std::pair<std::string_view, T> values[] = {
        {"SOUND", T::SOUND}, {"IMAGE", T::IMAGE}, {"BOTH", T::BOTH}};
};

template <>
struct platform::EnumNames<ComicBook::Actions::QuestionAction::ActionOnClick> {
    using T = ComicBook::Actions::QuestionAction::ActionOnClick;
    static constexpr std::pair<std::string_view, T> values[] = {
        {"NONE", T::NONE}, {"FADE", T::FADE}, {"TAKE_OUT", T::TAKE_OUT}};
};

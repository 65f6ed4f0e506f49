/*
 * Runs a game that asks a question, presents pictures with their names and waits for the child to
 * pick the right one. start checks the content, loads the sounds, connects the clicks and calls
 * PutQuestion, which deals the variants and starts the routine chosen by the rules. That routine
 * sets canClick when it is done, and a right pick clears it again. From there the rules choose the
 * ending: stars, the end of the praise sound, or a next level that leads back to PutQuestion.
 * Sounds are found by index: entry 0 is the question and the names follow it.
 */
#include "minigames/presented/PresentedAnswerGame.h"

#include <algorithm>

#include "input/MouseEventType.h"
#include "input/SceneObjectExtension.h"
#include "input/SequenceMouseEvent.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RendererTweens.h"
#include "platform/tween/Tween.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"
#include "sound/SoundState.h"
#include "visual/ParticleSystemCleaner.h"

using namespace presented;
using platform::Ease;
using platform::Log;
using VetraUtils::Sound::AudibleSound;
using VetraUtils::Sound::SoundClip;
using VetraUtils::Sound::SoundManager;

namespace {

std::string spriteName(const platform::SceneObject* variant) {
    if (!variant) return {};
    auto* r = variant->getComponent<platform::SpriteRenderer>();
    return r && r->sprite ? r->sprite->name : std::string();
}

}  // namespace

// --- content ----------------------------------------------------------------------------------

std::vector<GameFault> PresentedAnswerGame::contentFaults() const {
    // Describes the live objects in the form the shared check expects. An empty slot is kept as
    // one without variants and an empty button as -1, so both come back as faults and not as
    // crashes.
    PresentedAnswerShape shape;
    for (const auto& slot : answers) {
        std::vector<std::string> variants;
        if (slot)
            for (const auto& child : slot->children) variants.push_back(spriteName(child.get()));
        shape.slots.push_back(std::move(variants));
    }
    for (const auto& clip : answersFX) shape.answersFX.push_back(clip != nullptr);
    shape.correct = rightVariants();
    shape.correctField = rules_.correctField;
    shape.correctIsList = rules_.correctIsList;
    shape.wrong.assign(wrongIndexes.begin(), wrongIndexes.end());
    shape.toAsk = toAsk;
    for (const auto& button : listenButtons)
        shape.listenButtonLooks.push_back(button ? static_cast<int>(button->children.size()) : -1);
    return presentedAnswerFaults(rules_, shape, [](const std::string& scene) { return Navigator::hasScene(scene); });
}

// Gives -1 when there is no such slot. isRight rejects that value, so a missing slot never counts
// as a right answer.
int PresentedAnswerGame::shownVariant(std::size_t slot) const {
    if (slot >= answers.size() || !answers[slot]) return -1;
    return static_cast<int>(answers[slot]->CurrentChildIndex());
}

// --- start and deal ---------------------------------------------------------------------------

void PresentedAnswerGame::start() {
    const std::string who = std::string(rules_.game) + " on " + sceneObject().name();
    // Everything below depends on this check. It refuses empty slots, empty listen buttons where
    // the rules use them, and a missing right variant in the deals that need one, so later code
    // dereferences them without testing again. A refused game connects no clicks and deals
    // nothing.
    if (auto faults = contentFaults(); !faults.empty()) {
        for (const GameFault& f : faults) Log::error(who + ": field '" + f.field + "': " + f.message);
        Log::error(who + " does not start: its content would stall or break it.");
        return;
    }
    VetraUtils::Sound::SoundState::current().reset();
    sManager = SoundManager::getInstance();
    answersFXClips = sManager->addSounds(answersFX, SoundManager::VOICE);
    goodFXClip = goodFX ? sManager->addSound(goodFX, SoundManager::SFX) : nullptr;
    badFXClip = badFX ? sManager->addSound(badFX, SoundManager::SFX) : nullptr;
    // Level pairs draw from a new range at each level, so their generator is made in PutQuestion
    // instead.
    if (rules_.deal != Deal::LevelPairs) answersRand.emplace(answers, false);

    // A slot or button may outlive the game: the handlers check it is still there.
    platform::Ref<PresentedAnswerGame> self(this);
    // The slot index is captured by value, so each handler reports its own slot. What the slot
    // shows is looked up at the time of the click, which keeps the handlers valid when a new level
    // is dealt.
    for (std::size_t i = 0; i < answers.size(); ++i)
        GetOrAddComponent<SequenceMouseEvent>(answers[i]->sceneObject())
            .MouseEvent.add(this, [self, i](ObjectSequence*, MouseEventType type) {
                if (self && type == MouseEventType::CLICK) self->answerClicked(i);
            });
    if (rules_.listenButtons)
        for (std::size_t i = 0; i < listenButtons.size(); ++i)
            GetOrAddComponent<SequenceMouseEvent>(listenButtons[i]->sceneObject())
                .MouseEvent.add(this, [self, i](ObjectSequence*, MouseEventType type) {
                    if (self && type == MouseEventType::CLICK) self->listenClicked(i);
                });
    PutQuestion();
}

// Called once from start and, for level pairs, again after each level won. The deal must come
// before the routine starts, because the routines look up names and pictures from what the slots
// show.
void PresentedAnswerGame::PutQuestion() {
    switch (rules_.deal) {
    case Deal::EachVariantOnce:
        dealEachVariantOnce();
        break;
    case Deal::RightAmongWrongs:
        dealRightAmongWrongs();
        break;
    case Deal::LevelPairs: {
        asked += 1;
        // With toAsk 3, the calls that raise asked to 1, 2 and 3 deal a level. The one that raises
        // it to 4 ends the game here and returns before anything is dealt.
        if (asked > toAsk) {
            Log::info("End Game Good");
            NextLevel = rules_.nextLevel;
            die(1);
            return;
        }
        // Level 3 starts at variant 4, so its generator covers 4 and 5. Each of the two slots
        // takes one draw.
        const int first = 2 * (asked - 1);
        answersRand.emplace(first, first + 1, false);
        for (auto& slot : answers) slot->setCurrentChildIndex(static_cast<std::int32_t>(answersRand->getRandom(false)));
        break;
    }
    }
    logDeal();
    switch (rules_.presentation) {
    case Presentation::ShowWhileNaming:
        startRoutine(AnswerSoundShowWhileNaming(this));
        break;
    case Presentation::ArriveThenName:
        startRoutine(AnswerSoundArriveThenName(this));
        break;
    case Presentation::LevelFadeIn:
        // Only the first level plays the question, so the routine is told whether this is level 1.
        startRoutine(LoadImages(this, asked == 1));
        break;
    }
}

void PresentedAnswerGame::dealEachVariantOnce() {
    // The generator was made over the slots, but here its draws serve as variant indexes. That is
    // why only as many variants as there are slots are ever dealt.
    for (auto& slot : answers) slot->setCurrentChildIndex(static_cast<std::int32_t>(answersRand->getRandom(false)));
}

void PresentedAnswerGame::dealRightAmongWrongs() {
    wrongNumberRand.emplace(wrongIndexes, false);
    const int right = rightVariants().front();
    // In this deal the draws choose slots: the first takes the right variant and the other n - 1
    // take wrong ones, so every slot is set when the generator yields each slot once.
    answers[static_cast<std::size_t>(answersRand->getRandom(false))]->setCurrentChildIndex(right);
    for (std::size_t k = 1; k < answers.size(); ++k) {
        const auto slot = static_cast<std::size_t>(answersRand->getRandom(false));
        // The second generator draws a position in wrongIndexes, not a variant. If the list is 3,
        // 5, 7 and the draw is 1, the slot shows variant 5.
        answers[slot]->setCurrentChildIndex(wrongIndexes[static_cast<std::size_t>(wrongNumberRand->getRandom(false))]);
    }
}

// One line per deal, naming what each slot shows: what a script or a person reads to know
// where the right picture is.
void PresentedAnswerGame::logDeal() const {
    std::string shown, right;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const platform::SceneObject* variant = answers[i]->CurrentChild();
        const std::string name = variant ? variant->name() : "?";
        shown += (i ? ", " : "") + name;
        if (isRight(shownVariant(i))) right += (right.empty() ? "" : ", ") + name;
    }
    std::string level = rules_.deal == Deal::LevelPairs ? " level " + std::to_string(asked) : "";
    Log::info(std::string(rules_.game) + level + " deals " + shown + "; right: " + right);
}

// --- presentation -----------------------------------------------------------------------------

std::shared_ptr<SoundClip> PresentedAnswerGame::nameClip(int entry) const {
    // An entry out of range gives null, which callers treat as a silent clip of length 0, so the
    // presentation still moves on.
    if (entry < 0 || entry >= static_cast<int>(answersFXClips.size())) return nullptr;
    return answersFXClips[static_cast<std::size_t>(entry)];
}

// Returns null when nothing can be played. Callers that wait take the length from the clip and not
// from this handle, so their timing does not depend on it.
std::shared_ptr<AudibleSound> PresentedAnswerGame::play(const std::shared_ptr<SoundClip>& clip) {
    if (!clip || !clip->Clip() || !sManager) return nullptr;
    return sManager->Play(clip);
}

platform::SpriteRenderer* PresentedAnswerGame::picture(std::size_t slot) const {
    if (slot >= answers.size() || !answers[slot]) return nullptr;
    return answers[slot]->GetCurrentSavedComponent<platform::SpriteRenderer>();
}

platform::Transform* PresentedAnswerGame::effectTarget(std::size_t slot) const {
    if (slot >= answers.size() || !answers[slot]) return nullptr;
    // The rules decide whether scaling and moving act on the whole slot or only on the variant it
    // shows now.
    if (!rules_.onVariant) return &answers[slot]->transform();
    platform::SceneObject* variant = answers[slot]->CurrentChild();
    return variant ? &variant->transform() : nullptr;
}

void PresentedAnswerGame::ShowObject(std::size_t slot, float value) {
    platform::SpriteRenderer* r = picture(slot);
    if (!r) return;
    if (rules_.show == ShowKind::Colour) {
        // A value of exactly 1 gives full colour. Any other value darkens the picture to a quarter
        // and uses the value as alpha, so 0.5 gives (0.25, 0.25, 0.25, 0.5). The exact comparison
        // works because callers pass a literal 1 for a full show.
        const float a = value == 1.0f ? 1.0f : 0.25f;
        platform::tween::color(*r, platform::Color{a, a, a, value}, timeToShowAnswer).setEase(Ease::Linear);
    } else {
        platform::tween::fade(*r, value, timeToShowAnswer).setEase(Ease::Linear);
    }
}

platform::Routine PresentedAnswerGame::AnswerSoundShowWhileNaming(PresentedAnswerGame* self) {
    const int n = static_cast<int>(self->answers.size());
    // Index -1 is the question and 0 to n - 1 are the slots in order. The clip follows the variant
    // shown: a slot showing variant 2 plays entry 3.
    for (int index = -1; index < n; ++index) {
        const auto clip = self->nameClip(index < 0 ? 0 : self->shownVariant(static_cast<std::size_t>(index)) + 1);
        self->currentSound = self->play(clip);
        const float d = clip ? clip->Length() : 0.0f;
        const bool last = index == n - 1;
        if (index >= 0) {
            self->ShowObject(static_cast<std::size_t>(index), 1);
            // Picture and name start together. With a show time of 0.5 s, a name of 2 s and a gap
            // of 0.3 s, a slot takes 2.8 s. The last one waits only for its 2 s name, so clicks
            // open as soon as it has been spoken.
            if (!last) co_yield platform::waitSeconds(self->timeToShowAnswer);
        }
        co_yield platform::waitSeconds(last ? d : d + self->timeBetweenSounds);
    }
    self->canClick = true;
}

platform::Routine PresentedAnswerGame::AnswerSoundArriveThenName(PresentedAnswerGame* self) {
    const int n = static_cast<int>(self->answers.size());
    const float T = self->timeToShowAnswer;
    for (int index = -1; index < n; ++index) {
        if (index >= 0) {
            platform::Transform& slot = self->answers[static_cast<std::size_t>(index)]->transform();
            // The arrival comes first and the name after it. The wait below lasts the full show
            // time even when neither branch starts a tween.
            if (self->rules_.arrival == Arrival::ParentToCentreX && slot.parent())
                platform::tween::moveX(*slot.parent(), 0, T).setEase(Ease::Linear);
            else if (self->rules_.arrival == Arrival::ScaleToOne)
                platform::tween::scale(slot, 1.0f, T).setEase(Ease::Linear);
            co_yield platform::waitSeconds(T);
        }
        if (self->rules_.logsIndex) Log::info(std::to_string(index));
        const auto clip = self->nameClip(index < 0 ? 0 : self->shownVariant(static_cast<std::size_t>(index)) + 1);
        self->currentSound = self->play(clip);
        const float d = clip ? clip->Length() : 0.0f;
        // Here the gap follows only the last name, so it delays the first click. Between names
        // there is just the clip's length and the end of a frame.
        co_yield platform::waitSeconds(index == n - 1 ? d + self->timeBetweenSounds : d);
        co_yield platform::waitEndOfFrame();
    }
    self->canClick = true;
}

platform::Routine PresentedAnswerGame::LoadImages(PresentedAnswerGame* self, bool first) {
    const float T = self->timeToShowAnswer;
    if (first) {
        // The first level shows both pictures while the question plays. With a 3 s question, a 0.5
        // s gap and a show time of 1 s, clicks open after 4 s. Later levels have no question and
        // open after two show times, 2 s. Names are not spoken here but after the right pick.
        const auto question = self->nameClip(0);
        self->currentSound = self->play(question);
        for (std::size_t i = 0; i < self->answers.size(); ++i) self->ShowObject(i, 1);
        co_yield platform::waitSeconds((question ? question->Length() : 0.0f) + self->timeBetweenSounds);
        co_yield platform::waitSeconds(T * 0.5f);
    } else {
        co_yield platform::waitSeconds(T);
        for (std::size_t i = 0; i < self->answers.size(); ++i) self->ShowObject(i, 1);
        co_yield platform::waitSeconds(T);
    }
    self->canClick = true;
}

// --- picks ------------------------------------------------------------------------------------

bool PresentedAnswerGame::isRight(int variant) const {
    const auto right = rightVariants();
    return variant >= 0 && std::find(right.begin(), right.end(), variant) != right.end();
}

void PresentedAnswerGame::answerClicked(std::size_t slot) {
    // Ignores clicks while pictures are still being presented and after a right pick. A wrong pick
    // leaves canClick set, so the child can try again at once.
    if (!canClick || isDead() || slot >= answers.size() || !answers[slot]) return;
    if (isRight(shownVariant(slot)))
        rightPick(slot);
    else
        wrongPick(slot);
}

void PresentedAnswerGame::listenClicked(std::size_t button) {
    if (!canClick || isDead() || button >= listenButtons.size() || button >= answers.size() || !listenButtons[button])
        return;
    // Button i names what slot i shows. The sound still playing is stopped first, so that two
    // names do not overlap.
    if (currentSound) currentSound->Stop();
    const auto clip = nameClip(shownVariant(button) + 1);
    currentSound = play(clip);
    ObjectSequence& look = *listenButtons[button];
    // When the button already shows look 1, the name starts again but no second timer is set; the
    // one already running returns the look to 0.
    if (look.CurrentChildIndex() == 1) return;
    look.setCurrentChildIndex(std::uint32_t{1});
    // The button may be gone when the timer fires, so the callback holds a checked reference.
    // Without a clip the look returns after a delay of 0.
    platform::Ref<ObjectSequence> ref(&look);
    invoke([ref] {
        if (ref) ref->setCurrentChildIndex(std::uint32_t{0});
    }, clip ? clip->Length() : 0.0f);
}

void PresentedAnswerGame::wrongPick(std::size_t slot) {
    // A bad sound that is still playing is not started again on quick wrong picks. A non-null clip
    // also means start has set sManager.
    if (badFXClip && !sManager->IsPlaying(badFXClip)) play(badFXClip);
    Log::info("Bad");
    // A positive wrongShow replaces the default effect, which shrinks the picture to 0.66 and
    // fades it to half.
    if (rules_.wrongShow > 0) {
        ShowObject(slot, rules_.wrongShow);
        return;
    }
    if (platform::Transform* t = effectTarget(slot)) platform::tween::scale(*t, 0.66f, timeToShowAnswer).setEase(Ease::Linear);
    if (platform::SpriteRenderer* r = picture(slot)) platform::tween::fade(*r, 0.5f, timeToShowAnswer).setEase(Ease::Linear);
}

void PresentedAnswerGame::rightPick(std::size_t slot) {
    // Cleared before anything else, so no second pick can start another ending during the tweens.
    // It stays false until the routine of a next level sets it again.
    canClick = false;
    const auto good = play(goodFXClip);
    Log::info(rules_.goodLog);
    if (rules_.listenButtons)
        for (auto& button : listenButtons)
            if (button) button->sceneObject().setActive(false);

    const float T = timeToShowAnswer;
    // A negative pickedScaleSeconds means the normal show time is used. The same time applies to
    // the pictures that were not picked.
    const float scaleTime = rules_.pickedScaleSeconds < 0 ? T : rules_.pickedScaleSeconds;
    const int variant = shownVariant(slot);
    platform::Ref<PresentedAnswerGame> self(this);
    for (std::size_t j = 0; j < answers.size(); ++j) {
        platform::Transform* t = effectTarget(j);
        if (!t) continue;
        if (j == slot) {
            platform::tween::scale(*t, rules_.pickedScale, scaleTime).setEase(Ease::Linear);
            if (!rules_.toCentre) continue;
            // The delay is given in show times: 1.5 with a show time of 0.4 s starts the move
            // after 0.6 s.
            auto move = platform::tween::move(*t, {0, 0, 0}, T).setEase(Ease::Linear).setDelay(rules_.moveDelayShows * T);
            // This callback is the only thing that starts the next level, so rules with this
            // ending must also set toCentre; the switch below does nothing for them.
            if (rules_.ending == Ending::NextLevel)
                move.onComplete([self, slot, variant] {
                    if (self) self->startRoutine(NextLevelAfterName(self.get(), slot, variant));
                });
            continue;
        }
        platform::tween::scale(*t, rules_.othersScale, scaleTime).setEase(Ease::Linear);
        if (rules_.othersFadeOut)
            if (platform::SpriteRenderer* r = picture(j)) platform::tween::fade(*r, 0, scaleTime).setEase(Ease::Linear);
        if (rules_.othersShow > 0) ShowObject(j, rules_.othersShow);
    }

    switch (rules_.ending) {
    case Ending::StarsAtPick:
        burstStars(answers[slot]->transform().position());
        break;
    case Ending::StarsAtCentre:
        // Two show times pass before the burst, counted from the pick.
        invoke([self] {
            if (self) self->EndGame();
        }, 2 * T);
        break;
    case Ending::GoodSoundDone:
        // With no sound playing there would be no completion event to wait for, so the game
        // finishes right away.
        if (!good) {
            finish();
            break;
        }
        good->SoundComplete.add(this, [self](const std::shared_ptr<AudibleSound>&) {
            if (self) self->finish();
        });
        break;
    case Ending::NextLevel:
        break;
    }
}

platform::Routine PresentedAnswerGame::NextLevelAfterName(PresentedAnswerGame* self, std::size_t slot, int variant) {
    // Both variants of a pair share one level name: 4 / 2 + 1 and 5 / 2 + 1 both give entry 3.
    const auto name = self->nameClip(variant / 2 + 1);
    self->currentSound = self->play(name);
    const float d = name ? name->Length() : 0.0f;
    co_yield platform::waitSeconds(slot + 1 < self->answers.size() ? d + self->timeBetweenSounds : d);
    // Hides the pictures and then waits one and a half show times, so the fade is over before
    // PutQuestion changes what the slots show.
    for (std::size_t i = 0; i < self->answers.size(); ++i) self->ShowObject(i, 0);
    co_yield platform::waitSeconds(self->timeToShowAnswer * 0.5f);
    co_yield platform::waitSeconds(self->timeToShowAnswer);
    self->PutQuestion();
}

// --- the end ----------------------------------------------------------------------------------

void PresentedAnswerGame::EndGame() {
    // Lets the delayed call start the stars only once.
    if (endGameStarted_) return;
    endGameStarted_ = true;
    burstStars({0, 0, 0});
}

void PresentedAnswerGame::burstStars(platform::Vec3 at) {
    const std::string who = std::string(rules_.game) + " on " + sceneObject().name();
    // Every way out of this method leads to finish, now or when the particles report that they are
    // done. Without a burst, or without a cleaner to report its end, waiting would leave the game
    // open for good.
    if (!starFX) {
        Log::warning(who + " has no star burst (starFX): the game ends without one.");
        finish();
        return;
    }
    auto* cleaner = starFX.instantiate(at, platform::Quat{}).getComponent<ParticleSystemCleaner>();
    if (!cleaner) {
        Log::warning(who + ": the star burst " + starFX.name() + " has no ParticleSystemCleaner, so its end cannot be "
                                                                 "told: the game ends now.");
        finish();
        return;
    }
    platform::Ref<PresentedAnswerGame> self(this);
    cleaner->ParticleSystemDone.add(this, [self](ParticleSystemEvent*) {
        if (self) self->finish();
    });
}

void PresentedAnswerGame::finish() {
    // Makes the end happen once even if it is reached again. NextLevel is set before die, so it is
    // already in place when the game goes down.
    if (finished_) return;
    finished_ = true;
    if (rules_.endLog) Log::info(rules_.endLog);
    NextLevel = rules_.nextLevel;
    die(1);
}

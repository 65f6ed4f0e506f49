/*
 * Runs the play-list: AddCapitol registers chapters, and ProccessAction walks the entries of one,
 * crosses into the next chapter when it runs out, and hands the entry to Proccess, which sends the
 * navigation event. The position is split between the shared currentChapterIndex and each list's
 * own currentIndex. A list does not know its own chapter number, so currentChapterIndex must
 * already point at it when Reset or ProccessAction is called. Progress is written at save points
 * and read back through savedPosition.
 */
#include "interface/ActionList.h"

#include <algorithm>
#include <stdexcept>

#include "interface/MovieConfig.h"
#include "navigation/NavigationEventSystem.h"
#include "navigation/Navigator.h"
#include "persistence/ActionListSave.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"

using VetraUtils::Data::ActionListSave;

std::vector<std::shared_ptr<ActionList>>& ActionList::chapters() {
    return platform::EngineOwned<std::vector<std::shared_ptr<ActionList>>, ActionList>{}.get();
}

// A missing scene only causes a warning here and the chapter is still added; the entry is skipped
// later, in ProccessAction. The log counts chapters from 1 but entries from 0.
int ActionList::AddCapitol(std::vector<InterfaceAction> actions) {
    const int chapter = static_cast<int>(chapters().size());
    // Games and jumpers name the scenes they open.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const InterfaceAction& a = actions[i];
        if ((a.type == ActionType::GAME || a.type == ActionType::JUMPER) && !Navigator::hasScene(a.target))
            platform::Log::warning("Chapter " + std::to_string(chapter + 1) + ", entry " + std::to_string(i) + " (" +
                                   a.ToString() + ") names the scene \"" + a.target +
                                   "\", which the product does not have.");
    }
    chapters().push_back(std::make_shared<ActionList>(std::move(actions)));
    return chapter;
}

namespace {

// The scene an entry opens when the product lacks it, or nothing.
std::string missingScene(const InterfaceAction& a) {
    if (a.type != ActionType::GAME && a.type != ActionType::JUMPER) return {};
    // A game with a difficulty choice needs two scenes, the selector and the game itself. The
    // selector is tested first, so it is the one reported when both are missing.
    if (a.type == ActionType::GAME && a.subType == ActionSubType::GAME_DIFICULTY &&
        !Navigator::hasScene("DifficultySelector"))
        return "DifficultySelector";
    return Navigator::hasScene(a.target) ? std::string() : a.target;
}

}  // namespace

ActionList* ActionList::currentChapter() {
    auto& all = chapters();
    if (currentChapterIndex < 0 || currentChapterIndex >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(currentChapterIndex)].get();
}

const InterfaceAction* ActionList::CurrentAction() const {
    // This test must come before the clamp: with no entries the upper bound would be -1, below the
    // lower bound 0, which std::clamp does not allow.
    if (actions.empty()) return nullptr;
    int i = std::clamp(currentIndex, 0, static_cast<int>(actions.size()) - 1);
    return &actions[static_cast<std::size_t>(i)];
}

bool ActionList::NextAction() {
    if (currentIndex + 1 < static_cast<int>(actions.size())) {
        ++currentIndex;
        return true;
    }
    return false;
}

InterfaceAction* ActionList::getActionAt(int index) {
    if (index < 0 || index >= static_cast<int>(actions.size())) return nullptr;
    return &actions[static_cast<std::size_t>(index)];
}

InterfaceAction& ActionList::getActionFromElement(const IElement& e) {
    for (InterfaceAction& action : actions) {
        auto element = action.parseName();
        // Entries that yield no element are passed over, and on duplicates the earliest entry
        // wins.
        if (element && element->isSameElementMetadata(&e)) return action;
    }
    throw std::runtime_error("Could not find action with same definition as element!");
}

void ActionList::setCurrentActionFromElement(const IElement& e) {
    InterfaceAction& found = getActionFromElement(e);
    // The reference points into this list's own vector, so the pointer difference is the index: a
    // match on the third entry gives 2.
    currentIndex = static_cast<int>(&found - actions.data());
}

ActionList::SavedPosition ActionList::savedPosition() {
    auto& save = ActionListSave::getInstance();
    SavedPosition p{save.currentChapterIndex(), save.currentActionIndex()};
    const auto& all = chapters();
    const bool chapterOk = p.chapter >= 0 && p.chapter < static_cast<int>(all.size());
    // chapterOk comes first because the chapter is used as an index here. With 5 entries, a saved
    // action of 4 passes and 5 fails.
    const bool actionOk =
        chapterOk && p.action >= 0 && p.action < static_cast<int>(all[static_cast<std::size_t>(p.chapter)]->actions.size());
    if (!actionOk) {
        platform::Log::warning("The saved progress (chapter " + std::to_string(p.chapter) + ", entry " +
                               std::to_string(p.action) + ") is outside the chapters; it is reset to 0/0.");
        p = {};
        // Qualified because the local variable save hides the function of that name.
        ActionList::save(0, 0);
    }
    return p;
}

void ActionList::Reset() {
    currentIndex = 0;
    // Without chapters every saved position would count as outside, and savedPosition would
    // overwrite the stored progress with 0/0.
    if (chapters().empty()) return;
    const SavedPosition saved = savedPosition();
    if (currentChapterIndex == saved.chapter) currentIndex = saved.action;
}

void ActionList::stepBack() {
    // The inner min brings an index past the end back to the size first: with 5 entries, 9 becomes
    // 5 and then 4, while 3 becomes 2. The outer max keeps an empty list at 0.
    currentIndex = std::max(0, std::min(currentIndex, static_cast<int>(actions.size())) - 1);
    while (currentIndex > 0 && actions[static_cast<std::size_t>(currentIndex)].type == ActionType::NONE) --currentIndex;
}

void ActionList::save(int chapter, int action) {
    auto& save = ActionListSave::getInstance();
    save.setCurrentChapterIndex(chapter);
    save.setCurrentActionIndex(action);
    save.applySettingsChange();
}

void ActionList::ProccessAction(bool advanceBeforeProccess) {
    ActionList* list = this;
    bool advance = advanceBeforeProccess;
    for (;;) {
        platform::Log::info("Action list processing called!");
        // This may step past the last entry; the code below the range test then moves on to the
        // next chapter.
        if (advance) ++list->currentIndex;
        const int count = static_cast<int>(list->actions.size());
        if (list->currentIndex < count) {
            const InterfaceAction& current = list->actions[static_cast<std::size_t>(list->currentIndex)];
            // An entry whose scene the product lacks would leave the child on the screen that
            // asked for it: it is skipped, and the play-list goes on with the next entry.
            if (const std::string missing = missingScene(current); !missing.empty()) {
                platform::Log::error("Chapter " + std::to_string(currentChapterIndex + 1) + ", entry " +
                                     std::to_string(list->currentIndex) + " (" + current.ToString() +
                                     ") opens the scene \"" + missing +
                                     "\", which the product does not have: it is skipped and the play-list goes on.");
                // Forces a step on the next pass even if the caller asked for none; otherwise the
                // same missing entry would be tried forever.
                advance = true;
                continue;
            }
            if (current.type != ActionType::NONE) Proccess(current);
            break;
        }
        // Past the end: stand on the last entry that is not a marker.
        list->currentIndex = count - 1;
        while (list->currentIndex > 0 && list->actions[static_cast<std::size_t>(list->currentIndex)].type == ActionType::NONE)
            --list->currentIndex;
        // With 3 chapters, index 2 is the last, since 2 + 1 reaches the size. The progress is then
        // stored as 0/0 before the home screen is loaded, and the save point below is not reached.
        if (currentChapterIndex + 1 >= static_cast<int>(chapters().size())) {
            platform::Log::info("end reached, resetting progress!");
            currentChapterIndex = 0;
            list->currentIndex = 0;
            save(0, 0);
            Navigator::getInstance().LoadLevel("Interface");
            return;
        }
        currentChapterIndex = currentChapterIndex + 1;
        list = chapters()[static_cast<std::size_t>(currentChapterIndex.get())].get();
        list->currentIndex = 0;
        // The new chapter must start at its entry 0; a pending advance would skip straight to
        // entry 1.
        advance = false;
    }
    // Save point.
    if (list->actions.empty()) return;
    // Uses list rather than this, since the loop may have changed chapter. A plain game is not a
    // save point, so the stored position remains at the earlier one; a game with subtype PART is
    // stored.
    const InterfaceAction& current = list->actions[static_cast<std::size_t>(list->currentIndex)];
    if (current.type == ActionType::MOVIE || current.type == ActionType::JUMPER || current.subType == ActionSubType::PART)
        save(currentChapterIndex, list->currentIndex);
}

void ActionList::Proccess(const InterfaceAction& action) {
    platform::Log::info("Processing:" + action.ToString());
    auto& events = NavigationEventSystem::getInstance();
    switch (action.type) {
        case ActionType::GAME:
        case ActionType::JUMPER:
            // Both kinds of game carry the game's own scene as target; only the target type tells
            // that a difficulty is to be chosen first.
            events.dispatchNavivigationStartEvent(std::make_shared<NavigationEventParams>(
                EventType::START,
                action.subType == ActionSubType::GAME_DIFICULTY ? NavigationTargetType::GAME_DIFICULTY
                                                                : NavigationTargetType::GAME,
                action.target));
            break;
        case ActionType::MOVIE: {
            MovieConfig::Create(action.target + ".mp4", "", "", true, true, action.subType == ActionSubType::PART, false,
                                true, MovieConfig::MovieType::NORMAL, false);
            const std::string active = Navigator::getInstance().currentScene();
            // The movie's configuration is created before this test, so when a player scene is
            // already current that is all that happens and no start event is sent.
            if (active == "VideoPlayer" || active == "AndroidVideoPlayer") return;
            events.dispatchNavivigationStartEvent(
                std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, ""));
            break;
        }
        case ActionType::NONE: break;
    }
}

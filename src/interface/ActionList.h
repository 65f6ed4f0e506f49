#pragma once
// The play-list of one chapter and, through its statics, the set of all chapters.

#include <memory>
#include <vector>

#include "interface/InterfaceAction.h"
#include "platform/core/EngineOwned.h"

class ActionList {
public:
    explicit ActionList(std::vector<InterfaceAction> actions) : actions(std::move(actions)) {}

    const std::vector<InterfaceAction> actions;
    int currentIndex = 0;

    static std::vector<std::shared_ptr<ActionList>>& chapters();
    // The running engine's chapter; -1 before one is chosen.
    static inline platform::EngineOwned<int, ActionList, -1> currentChapterIndex;

    // Appends a chapter and returns its index.
    static int AddCapitol(std::vector<InterfaceAction> actions);
    // The chapter at currentChapterIndex, or none outside [0, chapters).
    static ActionList* currentChapter();
    // The entry at currentIndex, clamped to the last entry.
    const InterfaceAction* CurrentAction() const;
};

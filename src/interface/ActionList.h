#pragma once
// The play-list of one chapter and, through its statics, the set of all chapters.

#include <memory>
#include <vector>

#include "interface/IElement.h"
#include "interface/InterfaceAction.h"
#include "platform/core/EngineOwned.h"

class ActionList {
public:
    explicit ActionList(std::vector<InterfaceAction> actions) : actions(std::move(actions)) {}

    std::vector<InterfaceAction> actions;  // fixed at construction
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

    // Starts the current entry (or the next one when advanceBeforeProccess), moving on to the next
    // chapter past the end, and back to the home screen with the progress reset past the last one.
    void ProccessAction(bool advanceBeforeProccess);
    // Moves to the next entry; false (staying) on the last one.
    bool NextAction();
    // The entry at index, or none outside the list.
    InterfaceAction* getActionAt(int index);
    // The first entry whose element matches e; throws std::runtime_error when none does.
    InterfaceAction& getActionFromElement(const IElement& e);
    void setCurrentActionFromElement(const IElement& e);
    // Entry 0, or the saved entry when this chapter is the saved one.
    void Reset();
    // Steps currentIndex back once, then past markers; never below entry 0.
    void stepBack();

    // The saved chapter and entry, checked against the chapters: a saved position outside them is
    // warned about, reset to 0/0 and written.
    struct SavedPosition {
        int chapter = 0;
        int action = 0;
    };
    static SavedPosition savedPosition();

    static void Proccess(const InterfaceAction& action);

private:
    static void save(int chapter, int action);
};

#include "interface/ActionList.h"

#include <algorithm>

#include "platform/core/EngineOwned.h"

std::vector<std::shared_ptr<ActionList>>& ActionList::chapters() {
    return platform::EngineOwned<std::vector<std::shared_ptr<ActionList>>, ActionList>{}.get();
}

int ActionList::AddCapitol(std::vector<InterfaceAction> actions) {
    chapters().push_back(std::make_shared<ActionList>(std::move(actions)));
    return static_cast<int>(chapters().size()) - 1;
}

ActionList* ActionList::currentChapter() {
    auto& all = chapters();
    if (currentChapterIndex < 0 || currentChapterIndex >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(currentChapterIndex)].get();
}

const InterfaceAction* ActionList::CurrentAction() const {
    if (actions.empty()) return nullptr;
    int i = std::clamp(currentIndex, 0, static_cast<int>(actions.size()) - 1);
    return &actions[static_cast<std::size_t>(i)];
}

/*
 * Shows the root of the current chapter, collects its elements and links them with the chapter's
 * play-list in both directions. On start the play-list's current entry picks the selected element;
 * on play the selected element sets the play-list's position, and ProccessAction runs it. Mouse
 * handlers and the Escape key go through the same methods, which act only on the event types they
 * expect.
 */
#include "interface/CapitolInterface.h"

#include <stdexcept>

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "interface/ActionList.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

void CapitolInterface::start() {
    if (capitols.empty()) {
        platform::Log::warning("CapitolInterface: no chapter roots are set.");
    } else {
        // The index is -1 until a chapter is chosen; the first root is shown then.
        int index = std::max(0, ActionList::currentChapterIndex.get());
        if (index >= static_cast<int>(capitols.size())) {
            platform::Log::warning("CapitolInterface: no chapter root for chapter " + std::to_string(index) +
                                   "; the first one is shown.");
            index = 0;
        }
        for (std::size_t i = 0; i < capitols.size(); ++i)
            if (capitols[i]) capitols[i]->setActive(static_cast<int>(i) == index);
        if (platform::SceneObject* root = capitols[static_cast<std::size_t>(index)].get()) {
            auto& t = root->transform();
            for (int i = 0; i < t.childCount(); ++i) {
                platform::SceneObject& child = t.child(i).sceneObject();
                auto* element = child.getComponent<Element>();
                if (!element) continue;
                // The type is needed just below to choose the list, and Element::start may not
                // have run yet. Resolving clears tryToResolve, so the element does not resolve
                // itself again and add a second collider.
                if (element->tryToResolve) element->resolveFromName();
                (element->type == CapElementType::GAME ? gameElements : lessonElements).emplace_back(element);
                auto& events = GetOrAddComponent<MouseEventSystem>(child);
                events.hasDoubleClick = true;
                events.MouseEvent.add(this, [this](platform::SceneObject* o, MouseEventType e) { doElementClick(o, e); });
                _currentCapitolElements.emplace_back(element);
            }
        }
    }
    // This searches the element lists, so it has to follow the loop that fills them.
    SelectActive();
    if (backButton)
        GetOrAddComponent<MouseEventSystem>(*backButton)
            .MouseEvent.add(this, [this](platform::SceneObject* o, MouseEventType e) { handleGoBack(o, e); });
    if (playButton)
        GetOrAddComponent<MouseEventSystem>(*playButton)
            .MouseEvent.add(this, [this](platform::SceneObject* o, MouseEventType e) { handlePlay(o, e); });
}

void CapitolInterface::update() {
    // handleGoBack ignores its target, so null will do, but it reacts to CLICK alone.
    if (platform::Input::getKeyDown(platform::KeyCode::Escape)) handleGoBack(nullptr, MouseEventType::CLICK);
}

std::vector<Element*> CapitolInterface::currentCapitolElements() const {
    std::vector<Element*> out;
    // Refs that no longer lead to an element are left out, so the result can be shorter than the
    // stored list.
    for (const auto& e : _currentCapitolElements)
        if (e) out.push_back(e.get());
    return out;
}

void CapitolInterface::setActiveELement(Element* e) {
    _activeElement = platform::Ref<Element>(e);
    JumpTo();
}

void CapitolInterface::SelectActive() {
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) return;
    const InterfaceAction* current = chapter->CurrentAction();
    if (!current) return;
    // A copy, because the loop below assigns to entry; through a reference that would overwrite
    // the play-list itself.
    InterfaceAction entry = *current;
    if (entry.subType == ActionSubType::NON_VISUAL && skipNoneVisual) {
        while (entry.subType == ActionSubType::NON_VISUAL) {
            if (!chapter->NextAction()) return;
            const InterfaceAction* before = chapter->getActionAt(chapter->currentIndex - 1);
            if (!before) return;
            entry = *before;
        }
    }
    auto wanted = entry.parseName();
    // An entry that names no element leaves the selection and the indicator as they are.
    if (!wanted) return;
    // Lessons are searched before games, and the first match ends the search.
    for (auto* list : {&lessonElements, &gameElements})
        for (const auto& e : *list)
            if (e && e->isSameElementMetadata(wanted.get())) {
                setActiveELement(e.get());
                return;
            }
}

void CapitolInterface::JumpTo() {
    Element* selected = _activeElement.get();
    // Without an indicator the selection still counts for handlePlay; only the mark is missing.
    if (!selected || !indicator) return;
    indicator->sceneObject().transform().setPosition(selected->sceneObject().transform().position());
    indicator->UpdateIndicator(*selected);
}

void CapitolInterface::doElementClick(platform::SceneObject* target, MouseEventType type) {
    if (type == MouseEventType::DOUBLE_CLICK) {
        // handlePlay ignores event types other than CLICK, so the double click is passed on as
        // one. It plays the active element, not the target given here.
        handlePlay(target, MouseEventType::CLICK);
    } else if (type == MouseEventType::CLICK && target) {
        if (auto* element = target->getComponent<Element>()) setActiveELement(element);
    }
}

void CapitolInterface::handlePlay(platform::SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) {
        platform::Log::warning("CapitolInterface: there is no current chapter to play.");
        return;
    }
    if (Element* selected = _activeElement.get()) {
        try {
            // This moves the play-list onto the selected element's entry, which is why
            // ProccessAction is then called without advancing. If no entry matches, the error is
            // logged and nothing runs, so the old position is not played by mistake.
            chapter->setCurrentActionFromElement(*selected);
        } catch (const std::runtime_error& e) {
            platform::Log::error(e.what());
            return;
        }
    }
    // Without a selection the chapter's current entry runs.
    chapter->ProccessAction(false);
}

void CapitolInterface::handleGoBack(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) Navigator::getInstance().LoadLevel("Interface");
}

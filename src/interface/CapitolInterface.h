#pragma once
// The chapter screen "Interface_Capitol": the elements of the current chapter (the direct children
// of its root in `capitols`) as clickable marks. A click selects an element, a double click or the
// play button starts it through the chapter's play-list, the back button or Escape returns to the
// home screen. The selection starts on the element of the play-list's current entry.

#include <vector>

#include "input/MouseEventType.h"
#include "interface/Element.h"
#include "interface/Indicator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reflection/ContentCheck.h"

class CapitolInterface : public platform::Component {
    PLATFORM_COMPONENT(CapitolInterface)
public:
    platform::Ref<platform::SceneObject> backButton, playButton;
    platform::Ref<Indicator> indicator;
    std::vector<platform::Ref<platform::SceneObject>> capitols;
    bool skipNoneVisual = false;

    std::vector<platform::Ref<Element>> lessonElements, gameElements;

    std::vector<Element*> currentCapitolElements() const;
    Element* ActiveELement() const { return _activeElement.get(); }
    void setActiveELement(Element* e);

    // Puts the selection on the element of the play-list's current entry.
    void SelectActive();
    // Moves the indicator onto the selected element.
    void JumpTo();
    void handleGoBack(platform::SceneObject* target, MouseEventType type);
    virtual void handlePlay(platform::SceneObject* target, MouseEventType type);
    virtual void doElementClick(platform::SceneObject* target, MouseEventType type);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The chapter screen (\"Interface_Capitol\"): one root object per chapter, its Element children start entries.");
        f.field("backButton", &CapitolInterface::backButton);
        f.field("playButton", &CapitolInterface::playButton);
        f.field("indicator", &CapitolInterface::indicator);
        f.field("capitols", &CapitolInterface::capitols);
        f.field("skipNoneVisual", &CapitolInterface::skipNoneVisual);
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    void update() override;

private:
    std::vector<platform::Ref<Element>> _currentCapitolElements;
    platform::Ref<Element> _activeElement;
};

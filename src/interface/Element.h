#pragma once
// A clickable element of a chapter screen: a lesson or a game, with its number. With
// tryToResolve, kind and number come from the object's name on its first frame ("Cap2_Part3" is
// lesson 3, "joc4" is game 4) and the matching collider is added.

#include "interface/IElement.h"
#include "platform/core/Component.h"

class Element : public platform::Component, public IElement {
    PLATFORM_COMPONENT(Element)
public:
    CapElementType type = CapElementType::LESSON;
    int ElementID = 0;
    bool tryToResolve = false;

    CapElementType getElementType() const override { return type; }
    int getElementID() const override { return ElementID; }
    bool isSameElementMetadata(const IElement* b) const override {
        return b && b->getElementID() == ElementID && b->getElementType() == type;
    }
    // Kind and number from the object's name.
    void resolveFromName();

    template <class F>
    static void describeFields(F& f) {
        f.field("elementType", &Element::type);  // "type" names the component in a scene file
        f.field("ElementID", &Element::ElementID);
        f.field("tryToResolve", &Element::tryToResolve);
    }

protected:
    void start() override;
};

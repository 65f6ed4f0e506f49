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
        f.purpose("A lesson or game element of the chapter screen, matched to a play-list entry by kind and number.");
        f.field("elementType", &Element::type)
            .note("LESSON for a lesson movie (subtype PART), GAME for a game and for a comic-book (JUMPER) entry");  // "type" names the component in a scene file
        f.field("ElementID", &Element::ElementID)
            .note("the number that ends the entry's target (\"cap1game3\" is 3)");
        f.field("tryToResolve", &Element::tryToResolve)
            .note("true: kind and number come from the object's name (\"Cap2_Part3\", \"joc4\")");
    }

protected:
    void start() override;
};

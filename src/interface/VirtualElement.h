/*
 * Carries just a type and an ID, so that an entry can be compared with other elements by those two
 * values.
 */
#pragma once
// The element that a play-list entry stands for.

#include "interface/IElement.h"

class VirtualElement : public IElement {
public:
    VirtualElement(CapElementType t, int id) : type(t), ID(id) {}

    CapElementType type;
    int ID;

    CapElementType getElementType() const override { return type; }
    int getElementID() const override { return ID; }
    // The getters let b be of another IElement class; null never matches.
    bool isSameElementMetadata(const IElement* b) const override {
        return b && b->getElementID() == ID && b->getElementType() == type;
    }
};

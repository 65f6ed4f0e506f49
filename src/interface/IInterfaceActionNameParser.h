#pragma once
// Turns a play-list entry into the element it stands for.

#include <memory>

#include "interface/IElement.h"

class InterfaceAction;

class IInterfaceActionNameParser {
public:
    virtual ~IInterfaceActionNameParser() = default;
    // None for markers and entries without an element on the chapter screen.
    virtual std::shared_ptr<IElement> parse(const InterfaceAction& action) const = 0;
};

#pragma once
// What marks the selected element of a chapter screen.

#include "platform/core/Component.h"

class Element;

class Indicator : public platform::Component {
public:
    virtual void UpdateIndicator(const Element& interfaceElement) = 0;
};

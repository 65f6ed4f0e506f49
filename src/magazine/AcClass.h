#pragma once
// A marker component: no fields, no behaviour. Authoring scenes tag objects with it.

#include "platform/core/Component.h"

class AcClass : public platform::Component {
    PLATFORM_COMPONENT(AcClass)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A marker that tags an object; no fields, no behaviour.");}
};

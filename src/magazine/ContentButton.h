#pragma once
// A button of the magazine's table of contents: its click opens `chapterPageIndex`.
//
//   { "type": "ContentButton", "chapterPageIndex": 10 }   // beside a Button

#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

class ContentButton : public platform::Component {
    PLATFORM_COMPONENT(ContentButton)
public:
    int chapterPageIndex = 0;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A button of the magazine's contents: its click opens its page.");
        f.field("chapterPageIndex", &ContentButton::chapterPageIndex);
    }
};

#pragma once
// A button of the magazine's table of contents: its click opens `chapterPageIndex`.
//
//   { "type": "ContentButton", "chapterPageIndex": 10 }   // beside a Button, in the reader's scene
//
// With `scene`, the entry lives outside the magazine (the home screen's contents): its click asks
// the navigator for the magazine's scene and the reader opens at the entry's page.
//
//   { "type": "ContentButton", "chapterPageIndex": 10, "scene": "Revista" }
//
// From another scene, page 0 (the default) opens the magazine at its first page.

#include <string>

#include "platform/core/Component.h"
#include "platform/reflection/Fields.h"
#include "platform/reflection/ContentCheck.h"

class ContentButton : public platform::Component {
    PLATFORM_COMPONENT(ContentButton)
public:
    int chapterPageIndex = 0;
    std::string scene;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A button of the magazine's contents: its click opens its page.");
        f.field("chapterPageIndex", &ContentButton::chapterPageIndex)
            .note("the page to open; 0 with `scene`: the magazine's first page");
        f.field("scene", &ContentButton::scene);
    }
    // What `magazine --check` asks of it beyond reading its fields (MagazineChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
};

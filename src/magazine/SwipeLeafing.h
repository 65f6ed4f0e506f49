#pragma once
// Leafs the reader by a swipe of one finger: to the left for the next spread, to the right for
// the previous one, as a printed magazine's pages are turned. A swipe is a touch that moves
// sideways by at least `minDistance` (a share of the screen's width) within `maxSeconds`, mostly
// across rather than up or down; it is taken as soon as it is recognised, and its lifting is no
// tap on what lies under the finger. A second finger makes it no swipe. Leafing obeys the
// reader: nothing while a detail is open.
//
//   { "type": "SwipeLeafing", "reader": "#reader/VirtualRevista" }

#include "magazine/VirtualRevista.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/reflection/Fields.h"
#include "platform/reflection/ContentCheck.h"

class SwipeLeafing : public platform::Component {
    PLATFORM_COMPONENT(SwipeLeafing)
public:
    platform::Ref<VirtualRevista> reader;
    float minDistance = 0.12f;
    float maxSeconds = 0.8f;

    template <class F>
    static void describeFields(F& f) {
        f.field("reader", &SwipeLeafing::reader);
        f.field("minDistance", &SwipeLeafing::minDistance);
        f.field("maxSeconds", &SwipeLeafing::maxSeconds);
    }
    // What `magazine --check` asks of it beyond reading its fields (MagazineChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void update() override;

private:
    int finger_ = -1;  // the finger being followed, -1 when none
    bool spent_ = false;  // the touch was a swipe already, or can no longer be one
    platform::Vec2 from_;
    double since_ = 0;
};

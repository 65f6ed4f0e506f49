#pragma once
// A sprite button named after the scene it opens: a click asks the navigator for that scene
// (behind the loading screen). The home screen reaches the magazine with one, and the magazine
// goes back home with another.
//
//   { "name": "Revista", "components": [{"type": "SpriteRenderer", ...}, {"type": "BoxCollider2D"},
//     {"type": "MagazineButton"}] }

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/reflection/Fields.h"

class MagazineButton : public platform::Component {
    PLATFORM_COMPONENT(MagazineButton)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A sprite button that opens the scene its object is named after (the home screen's \"Revista\").");
    }

protected:
    void start() override;
};

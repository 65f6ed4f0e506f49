#pragma once
// Stands in for a screen of the reading programme that is not built yet (the video screen, a
// comic book, a mini-game): it shows what the screen would play and, on its button, hands control
// back the way that screen does when it ends. On a screen that opens with a pending movie request
// it takes the request (as the video screen does) and its button ends the movie: the play-list
// moves on when the request says so, otherwise the request's target scene is loaded. Elsewhere the
// button ends the screen: the play-list moves on to the entry after it.

#include <memory>

#include "interface/MovieConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class PlayListPlaceholder : public platform::Component {
    PLATFORM_COMPONENT(PlayListPlaceholder)
public:
    platform::Ref<platform::SceneObject> continueButton;
    platform::Ref<platform::ui::Text> caption;  // optional: what is being played

    // The movie request taken, or none.
    const std::shared_ptr<MovieConfig>& request() const { return request_; }
    // What the button does; once per screen, never while a scene loads.
    void finish();

    template <class F>
    static void describeFields(F& f) {
        f.field("continueButton", &PlayListPlaceholder::continueButton);
        f.field("caption", &PlayListPlaceholder::caption);
    }

protected:
    void start() override;
    void update() override;

private:
    void take();
    std::shared_ptr<MovieConfig> request_;
    bool done_ = false;
};

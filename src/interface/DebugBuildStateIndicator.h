#pragma once
// The debug scene's mark: green when the last game was won, red when it was lost. When the
// debug scene is the first scene of the process it also sets up the settings and volumes that
// the start-up would have.

#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

class DebugBuildStateIndicator : public platform::Component {
    PLATFORM_COMPONENT(DebugBuildStateIndicator)
public:
    platform::Ref<platform::SpriteRenderer> sRenderer;
    static inline platform::EngineOwned<bool, DebugBuildStateIndicator, true> firstConstruct;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The debug scene's mark: green when the last game was won, red when it was lost.");
        f.field("sRenderer", &DebugBuildStateIndicator::sRenderer);
    }

protected:
    void start() override;
};

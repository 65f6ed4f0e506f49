#pragma once
// A done event (see ArbitraryEvent) that destroys its object at the end of the frame in which
// it is raised: bound to the completion of a tween whose object is not needed afterwards.

#include "input/ArbitraryEvent.h"
#include "platform/routine/Routine.h"

class TweenCleaner : public ArbitraryEvent {
    PLATFORM_COMPONENT(TweenCleaner)
protected:
    void onCreate() override;

private:
    static platform::Routine cleanUp(platform::Ref<platform::SceneObject> object);
};

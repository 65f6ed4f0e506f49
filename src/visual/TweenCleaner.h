#pragma once
// A done event (see ArbitraryEvent) that destroys its object at the end of the frame in which
// it is raised: bound to the completion of a tween whose object is not needed afterwards.

#include "input/ArbitraryEvent.h"
#include "platform/routine/Routine.h"

class TweenCleaner : public ArbitraryEvent {
    PLATFORM_COMPONENT(TweenCleaner)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Removes its object when its done event is raised.");
    }

protected:
    void onCreate() override;

private:
    static platform::Routine cleanUp(platform::Ref<platform::SceneObject> object);
};

#pragma once
// Runs a routine on a scene object of its own, so that it does not depend on the life of the
// component that asked for it, and removes that object when the routine ends.
// Every step of the routine gets exactly one frame: what it yields is not waited on.

#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "platform/reflection/Enum.h"

class StandaloneRoutineHost : public platform::Component {
    PLATFORM_COMPONENT(StandaloneRoutineHost)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Made by the system to run a routine on an object of its own; a scene does not name it.");
    }

    enum class DestroyMode { NONE = 0, DELAYED = 1, IMMIDIATE = 2 };

    static platform::RoutineHandle StartRoutine(platform::Routine routine, std::string name, DestroyMode destroyMode,
                                                bool persistTroughSceneLoad);
    platform::RoutineHandle InternalStart(platform::Routine routine, DestroyMode destroyMode);

private:
    static platform::Routine Wrap(StandaloneRoutineHost* host, platform::Routine routine, DestroyMode destroyMode);
    void applyDestroyMode(DestroyMode destroyMode);
};

template <>
struct platform::EnumNames<StandaloneRoutineHost::DestroyMode> {
    using M = StandaloneRoutineHost::DestroyMode;
    static constexpr std::pair<std::string_view, M> values[] = {
        {"NONE", M::NONE}, {"DELAYED", M::DELAYED}, {"IMMIDIATE", M::IMMIDIATE}};
};

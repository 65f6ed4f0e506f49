#pragma once
// Base of components of which one instance per type may be active at a time: the first becomes
// the master and runs SafeStart; later ones disable themselves until the master is gone.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"

template <class T>
class DuplicateSafeComponent : public platform::Component {
public:
    // One flag per concrete type T, in the running engine.
    static bool& masterInstanceFound() { return masterFlag.get(); }

    bool thisIsMaster = false;

private:
    static inline platform::EngineOwned<bool, DuplicateSafeComponent> masterFlag;

public:

protected:
    virtual void SafeStart() = 0;
    // The master's own clean-up, after its flag is cleared.
    virtual void SafeDestroy() {}

    void onCreate() final {
        if (masterInstanceFound()) {
            platform::Log::error("A " + std::string(typeName()) + " has more then 1 instance active.");
            setEnabled(false);
            return;
        }
        thisIsMaster = true;
        masterInstanceFound() = true;
        SafeStart();
    }

    void onDestroy() final {
        if (!thisIsMaster) return;
        platform::Log::info("Clearing masterInstanceFound for: " + std::string(typeName()));
        masterInstanceFound() = false;
        SafeDestroy();
    }
};

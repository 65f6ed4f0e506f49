#pragma once
// A connectivity probe. Each run of DoTest reports exactly once: it sets Result, then raises
// TestComplete, which may happen on a worker thread of the probe.

#include <string>

#include "network/ConnectivityStatus.h"
#include "platform/core/Event.h"
#include "platform/routine/Routine.h"

class IConnectivityTest {
public:
    using TestDelegate = platform::Event<IConnectivityTest&>;

    virtual ~IConnectivityTest() = default;
    // Whether this probe's success alone proves connectivity.
    virtual bool IsAuthorititive() const = 0;
    virtual ConnectivityStatus Result() const = 0;
    // A frame routine that starts the probe; the caller runs it on a component of its choice.
    virtual platform::Routine DoTest() = 0;
    // What the probe asks, for the log (its address).
    virtual std::string target() const = 0;

    // Handlers are added before DoTest runs and not changed while it runs.
    TestDelegate TestComplete;
};

/*
 * Sends one ping and looks at it once per frame until it is done or the time limit passes. DoTest
 * starts the coroutine, and each way out of it goes through report, which raises TestComplete.
 */
#include "network/PingConectivityTester.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/Ping.h"

// The tester must already be owned by a shared_ptr; the coroutine holds this copy across frames.
platform::Routine PingConectivityTester::DoTest() { return run(shared_from_this()); }

void PingConectivityTester::report(ConnectivityStatus status) {
    // Stored first, so a listener that calls Result() sees the new status.
    result_ = status;
    TestComplete.raise(*this);
}

platform::Routine PingConectivityTester::run(std::shared_ptr<PingConectivityTester> self) {
    std::unique_ptr<platform::net::Ping> ping;
    try {
        ping = std::make_unique<platform::net::Ping>(self->ip);
    } catch (const std::exception& e) {
        platform::Log::error(std::string("Ping creation exception: ") + e.what());
        self->report(ConnectivityStatus::NOT_CONNECTED);
        co_return;
    }
    auto& time = platform::Engine::current().time();
    const double started = time.realtimeSinceStartup();
    for (;;) {
        // Tested before the time limit, so a reply found in the deadline frame still counts.
        if (ping->isDone()) {
            platform::Log::info("Ping to " + self->ip + " succeeded");
            self->report(ConnectivityStatus::CONNECTED);
            co_return;
        }
        if ((time.realtimeSinceStartup() - started) * 1000.0 >= TIMEOUT) {
            platform::Log::warning("Ping to " + self->ip + " timed out");
            self->report(ConnectivityStatus::NOT_CONNECTED);
            co_return;
        }
        co_yield platform::waitNextFrame();
    }
}

#pragma once
// The connectivity checker: is the internet reachable? CheckInternet starts a run on a scene
// object "INTERNET_CHECKER" that survives scene loads; the run's probes each ask on a thread of
// their own, their answers are counted under Lock, and the frame loop publishes one final
// status in Status (with StateChanged) when every probe has answered or the run's deadline
// (the product's "connectivityDeadlineSeconds", 15 s by default) has passed; a probe that has
// not answered by then counts as NOT_CONNECTED. What the probes share with their threads is
// reference-counted, so a scene change or the end of the program during a run is safe.
// In a deterministic run (platform::net::NetSettings::settlesInFrame) the frame after the start
// waits for the answers, up to the deadline in wall time, so the outcome falls on a fixed frame.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "network/ConnectivityStatus.h"
#include "network/IConnectivityTest.h"
#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Event.h"

class ConnectivityChecker : public platform::Component {
    PLATFORM_COMPONENT(ConnectivityChecker)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Made by the system at start-up: checks whether the internet is reachable; a scene does not name it.");
    }

    static constexpr int TIMEOUT = 10000;

    // Starts a run unless one is running.
    static void CheckInternet();
    static ConnectivityStatus Status() { return status_; }
    // Raised on the frame thread with the status when a run starts and when it ends.
    static platform::Event<ConnectivityStatus>& StateChanged();

    // Sets the status, logs it and raises StateChanged.
    static void publishStatus(ConnectivityStatus status);

    // The probes of this run, in order.
    std::vector<std::shared_ptr<IConnectivityTest>> Testers;
    bool IsComplete = false;
    // How many probes have reported (read under Lock).
    int RecivedAnswers() const;

    // The six HTTP probes of the product's settings, in their fixed order.
    static std::vector<std::shared_ptr<IConnectivityTest>> makeTesters();

protected:
    void start() override;
    void update() override;

private:
    // What the probes' threads share with the checker.
    struct Answers {
        std::mutex Lock;
        int RecivedAnswers = 0;
        std::vector<bool> answered;
        std::condition_variable changed;
    };

    void complete(bool deadlinePassed);
    ConnectivityStatus finalStatus(const std::vector<bool>& answered) const;

    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
    double startedAt_ = 0;
    double deadlineSeconds_ = 15;
    std::chrono::steady_clock::time_point wallDeadline_;

    // The running engine's status.
    static inline platform::EngineOwned<ConnectivityStatus, ConnectivityChecker,
                                        ConnectivityStatus::NOT_CHECKED>
        status_;
};

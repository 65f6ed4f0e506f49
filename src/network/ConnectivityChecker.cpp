#include "network/ConnectivityChecker.h"

#include <fmt/format.h>

#include <filesystem>

#include "network/HTTPConnectivityTester.h"
#include "network/NetworkConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/CommandLine.h"
#include "platform/net/NetSettings.h"
#include "platform/storage/Folders.h"

using platform::Log;

namespace {
platform::Event<ConnectivityStatus>& stateChanged() {
    return platform::EngineOwned<platform::Event<ConnectivityStatus>, ConnectivityChecker>{}.get();
}

// Uses the error code overload, so an unreadable folder counts as having no file instead of
// throwing.
bool fileExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}
}  // namespace

platform::Event<ConnectivityStatus>& ConnectivityChecker::StateChanged() { return stateChanged(); }

void ConnectivityChecker::publishStatus(ConnectivityStatus status) {
    // Stored before the event is raised, so subscribers run with the new status already in place.
    status_ = status;
    Log::info("ConnectivityChecker complete, status: " + platform::enumName(status));
    stateChanged().raise(status);
}

void ConnectivityChecker::CheckInternet() {
    // One check at a time: a call during a running check is dropped, and its caller learns the
    // result from the same event.
    if (Status() == ConnectivityStatus::CHECKING) return;
    auto& object = platform::SceneObject::create("INTERNET_CHECKER");
    // Lets the check survive a scene change; otherwise CHECKING could stay published with nobody
    // left to end it.
    object.setPersistent();
    object.addComponent<ConnectivityChecker>();
    publishStatus(ConnectivityStatus::CHECKING);
}

std::vector<std::shared_ptr<IConnectivityTest>> ConnectivityChecker::makeTesters() {
    const auto& c = NetworkConfig::current();
    // The bounds check lets the configuration name fewer hosts than there are probes. The list
    // still holds six testers, so the share needed in finalStatus does not shift.
    auto probeHost = [&](std::size_t i) {
        return i < c.connectivityProbeHosts.size() ? c.connectivityProbeHosts[i] : "";
    };
    // Only the first tester, which asks the version server, is created with the flag set to true.
    return {
        std::make_shared<HTTPConnectivityTester>(
            NetworkConfig::address("http", c.versionServerHost, "/VERSIONS/CHECKER"), true),
        std::make_shared<HTTPConnectivityTester>(
            NetworkConfig::address("https", probeHost(0), "/generate_204"), false),
        std::make_shared<HTTPConnectivityTester>(
            NetworkConfig::address("https", probeHost(1), "/hotspot-detect.html"), false),
        std::make_shared<HTTPConnectivityTester>(
            NetworkConfig::address("http", probeHost(2), "/cdn-cgi/trace"), false),
        std::make_shared<HTTPConnectivityTester>(NetworkConfig::address("http", probeHost(3), "/ncsi.txt"),
                                                 false),
        std::make_shared<HTTPConnectivityTester>(NetworkConfig::address("http", probeHost(4), "/"), false),
    };
}

int ConnectivityChecker::RecivedAnswers() const {
    std::lock_guard lock(answers_->Lock);
    return answers_->RecivedAnswers;
}

void ConnectivityChecker::start() {
    auto& engine = platform::Engine::current();
    deadlineSeconds_ = NetworkConfig::current().connectivityDeadlineSeconds;
    startedAt_ = engine.time().realtimeSinceStartup();
    wallDeadline_ =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(deadlineSeconds_));
    Testers = makeTesters();
    // One warning for every probe the settings leave without an address, not one per probe.
    std::size_t unaddressed = 0;
    for (auto& tester : Testers) unaddressed += tester->target().empty();
    if (unaddressed)
        Log::warning(fmt::format("{} of the {} connectivity probes have no address (product.json, network: "
                                 "versionServerHost and {} connectivityProbeHosts) and count as NOT_CONNECTED",
                                 unaddressed, Testers.size(), NetworkConfig::kProbeHosts));
    answers_->answered.assign(Testers.size(), false);
    for (std::size_t i = 0; i < Testers.size(); ++i) {
        // The handler runs on the probe's thread and holds only the shared answers.
        Testers[i]->TestComplete.add([answers = answers_, i](IConnectivityTest&) {
            {
                std::lock_guard lock(answers->Lock);
                if (answers->answered[i]) return;
                answers->answered[i] = true;
                ++answers->RecivedAnswers;
            }
            answers->changed.notify_all();
        });
    }
    for (auto& tester : Testers) startRoutine(tester->DoTest());
}

void ConnectivityChecker::update() {
    // Testers is empty until start has filled it, and without this test zero answers out of zero
    // probes would count as finished. IsComplete covers updates that come after the verdict.
    if (IsComplete || Testers.empty()) return;
    const int probes = static_cast<int>(Testers.size());
    bool all;
    {
        std::unique_lock lock(answers_->Lock);
        // In this mode the frame blocks until the last answer or the deadline; otherwise update
        // only looks at the count and tries again next frame.
        if (platform::net::NetSettings::current().settlesInFrame())
            answers_->changed.wait_until(lock, wallDeadline_,
                                         [&] { return answers_->RecivedAnswers >= probes; });
        all = answers_->RecivedAnswers >= probes;
    }
    // Whichever clock reaches the limit first ends the check. A full set of answers is tested
    // before that, so it wins even when the deadline passes in the same frame.
    const double elapsed = platform::Engine::current().time().realtimeSinceStartup() - startedAt_;
    if (all)
        complete(false);
    else if (elapsed >= deadlineSeconds_ || std::chrono::steady_clock::now() >= wallDeadline_)
        complete(true);
}

void ConnectivityChecker::complete(bool deadlinePassed) {
    IsComplete = true;
    std::vector<bool> answered;
    {
        std::lock_guard lock(answers_->Lock);
        answered = answers_->answered;
        // Answers that come later change nothing.
        std::fill(answers_->answered.begin(), answers_->answered.end(), true);
    }
    if (deadlinePassed) {
        for (std::size_t i = 0; i < Testers.size(); ++i)
            if (!answered[i])
                Log::info(
                    fmt::format("Connectivity probe {} did not answer within {} s, counted as NOT_CONNECTED",
                                Testers[i]->target(), deadlineSeconds_));
    }
    const ConnectivityStatus status = finalStatus(answered);
    if (status == ConnectivityStatus::NOT_CONNECTED)
        Log::warning("This machine is offline: the internet cannot be reached, the magazine goes on without it");
    publishStatus(status);
    platform::destroy(sceneObject());
}

// Weighs the answers unless an override is present, in which case the result is CONNECTED whatever
// the probes said. The override is looked up only at the end, so CHECKING still lasts until the
// probes finish or time out.
ConnectivityStatus ConnectivityChecker::finalStatus(const std::vector<bool>& answered) const {
    bool byArgument = platform::CommandLine::has("disable_connectivity");
    const auto documents = platform::storage::Folders::documents();
    if (byArgument) {
        Log::info("Disable connectivitiy verification (Arg)!");
    } else if (fileExists(documents / "vetra_disable_connectivity") ||
               fileExists(documents / "vetra_disable_connectivity.txt")) {
        Log::info("Disable connectivitiy verification (File)!");
    } else {
        int count = 0;
        for (std::size_t i = 0; i < Testers.size(); ++i) {
            // The answered flag is tested first, so the result of a probe that was still silent at
            // the deadline is not read.
            if (!answered[i] || Testers[i]->Result() != ConnectivityStatus::CONNECTED) continue;
            ++count;
            // One connected authoritative probe settles the matter, even if the others failed.
            if (Testers[i]->IsAuthorititive()) {
                Log::info("Conectivity checker found authorititive connection");
                return ConnectivityStatus::CONNECTED;
            }
        }
        // Half of the probes is enough, and silent ones stay in the total. With six probes, three
        // connected give 6 >= 6 and CONNECTED, while two give 4 >= 6, which fails, and
        // NOT_CONNECTED.
        auto status = 2 * count >= static_cast<int>(Testers.size()) ? ConnectivityStatus::CONNECTED
                                                                    : ConnectivityStatus::NOT_CONNECTED;
        Log::info("ConnectivityChecker final status: " + platform::enumName(status) + " with " +
                  std::to_string(count) + " connected");
        return status;
    }
    Log::info("ConnectivityChecker is disabled, will give success!");
    return ConnectivityStatus::CONNECTED;
}

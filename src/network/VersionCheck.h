#pragma once
// The version check. It is settled locally: a VersionCheck reports OK when it is made, and the
// start-up passes OK on. CheckOnServer is the exchange with the version server for a product
// that wants it; nothing in the start-up starts it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "network/VersionCheckState.h"
#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/routine/Routine.h"

class VersionCheck {
public:
    std::function<void(VersionCheckState)> VersionCheckComplete;

    // `parent` could host the server check's routine.
    VersionCheck(std::string currentVersion, std::optional<std::string> nameOnServer,
                 platform::Component* parent);

    static VersionCheckState State() { return currentState; }
    bool IsDone() const { return m_IsDone; }
    static const std::string& UpdateURL() { return updateURL.get(); }

    // Asks the version server (http, "/VERSIONS/" + the file name) for the current version and
    // compares it with the installed one: NEWER_ON_SERVER when the server's is larger, OK when
    // not, ERROR for an empty or unreadable answer, another status or a failed request. Runs
    // only when the product configuration has VERSION_FILE_NAME and UPDATE_URL set; otherwise
    // it logs why and changes nothing. Sets State, calls VersionCheckComplete and sets IsDone.
    static platform::Routine CheckOnServer(std::shared_ptr<VersionCheck> self);

    // Compares dotted versions of two to four numbers; a missing part counts below 0 ("1.2" <
    // "1.2.0"). Nothing when either is not such a version.
    static std::optional<int> compareVersions(const std::string& a, const std::string& b);

private:
    void finish(VersionCheckState state);

    bool m_IsDone = false;
    static inline platform::EngineOwned<VersionCheckState, VersionCheck, VersionCheckState::NOT_CHECKED>
        currentState;
    std::string VersionFileName;
    static inline platform::EngineOwned<std::string, VersionCheck> updateURL;
    std::string currentStandaloneVersion;
    platform::Component* parent_ = nullptr;
};

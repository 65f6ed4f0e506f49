#pragma once
// The running engine's network settings: what the platform adds to every request made on the
// frame thread. Frame thread only (worker threads get filled RequestOptions from it).

#include <filesystem>
#include <optional>

namespace platform::net {

struct NetSettings {
    // A PEM file of authorities trusted besides the system's (a product's own servers, a test
    // CA); empty for none. There is no setting that turns verification off.
    std::filesystem::path extraAuthorityFile;

    // Whether a frame that needs the outcome of worker-thread requests waits for it (within the
    // requests' own time-outs and deadlines) instead of looking again next frame. Deterministic
    // runs want this: the outcome then falls on the same frame however loaded the machine is.
    // Unset, it follows the engine: runs with a fixed frame time (tests, headless runs) wait.
    std::optional<bool> settleInFrame;
    bool settlesInFrame() const;

    static NetSettings& current();
};

}  // namespace platform::net

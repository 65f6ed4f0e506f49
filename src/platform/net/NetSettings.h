#pragma once
// The running engine's network settings: what the platform adds to every request made on the
// frame thread. Frame thread only (worker threads get filled RequestOptions from it).

#include <filesystem>

namespace platform::net {

struct NetSettings {
    // A PEM file of authorities trusted besides the system's (a product's own servers, a test
    // CA); empty for none. There is no setting that turns verification off.
    std::filesystem::path extraAuthorityFile;

    static NetSettings& current();
};

}  // namespace platform::net

#pragma once
// A body sink that streams a download into a file through the storage layer's file system (so
// that its faults reach it), for a file that is renamed into place once it is whole:
//
//   auto sink = std::make_shared<platform::net::PartFileSink>(dir / "a.mp4.part", have, size);
//   options.bodySink = sink;  options.rangeStart = have;   (have > 0: resume)
//
// A 206 answer whose Content-Range starts at the byte asked for is appended to the file; any
// other 2xx answer replaces the file from its first byte (a server that ignores ranges); an
// error status leaves the file alone. More bytes than the limit, a write that fails (a full
// disk) or a range that does not follow the file stop the transfer with failure() as its error.
// Runs on the transfer's thread; read its state on the frame thread once the request is done.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/net/Request.h"

namespace platform::storage {
class WritableFile;
}

namespace platform::net {

class PartFileSink final : public BodySink {
public:
    // `resumeFrom`: the bytes the file holds and the request skips (0 for a whole download);
    // `limit`: the most bytes the file may hold, -1 for no limit.
    PartFileSink(std::filesystem::path path, std::int64_t resumeFrom, std::int64_t limit = -1);
    ~PartFileSink() override;

    bool begin(long status, const Headers& headers) override;
    bool write(std::span<const std::uint8_t> bytes) override;
    void end() override;
    std::string failure() const override { return failure_; }

    // Whether the body went to the file, and whether it was appended after a 206.
    bool took() const { return took_; }
    bool resumed() const { return resumed_; }
    // Whether the file has failed (failure() says why).
    bool failed() const { return !failure_.empty(); }
    // Whether what the file holds cannot be the beginning of the expected file (more bytes than
    // the limit, a range that does not follow it): it is not worth resuming.
    bool spoiled() const { return spoiled_; }
    // The bytes in the file now (those it held before a resumed request among them). Any thread.
    std::int64_t fileBytes() const { return fileBytes_.load(std::memory_order_relaxed); }
    const std::filesystem::path& path() const { return path_; }

private:
    [[noreturn]] void fail(std::string why);

    std::filesystem::path path_;
    std::int64_t resumeFrom_;
    std::int64_t limit_;
    std::unique_ptr<storage::WritableFile> file_;
    std::atomic<std::int64_t> fileBytes_;
    bool took_ = false;
    bool spoiled_ = false;
    bool resumed_ = false;
    std::string failure_;
};

}  // namespace platform::net

/*
 * Streams a 2xx body into a file, appended after a checked 206 or written anew. begin() picks the
 * mode and opens the file, write() adds chunks and counts them, and end() syncs and closes. The
 * first failure text is kept, and once it is set write() takes no more bytes.
 */
#include "platform/net/PartFileSink.h"

#include <cstdio>
#include <stdexcept>

#include "platform/storage/FileSystem.h"

namespace platform::net {

PartFileSink::PartFileSink(std::filesystem::path path, std::int64_t resumeFrom, std::int64_t limit)
    : path_(std::move(path)), resumeFrom_(resumeFrom), limit_(limit), fileBytes_(resumeFrom) {}

PartFileSink::~PartFileSink() = default;

void PartFileSink::fail(std::string why) {
    if (failure_.empty()) failure_ = std::move(why);
    throw std::runtime_error(failure_);
}

bool PartFileSink::begin(long status, const Headers& headers) {
    if (status < 200 || status > 299) return false;
    auto fsys = storage::FileSystem::current();
    took_ = true;
    try {
        if (status == 206) {
            // Only "bytes FROM-LAST/TOTAL" starting where the file ends may be appended.
            const std::string range = Response::findHeader(headers, "Content-Range");
            long long from = -1;
            // With resumeFrom_ at 1000, "bytes 1000-4999/5000" passes and "bytes 0-4999/5000"
            // fails. A missing header leaves from at -1 and fails too.
            if (std::sscanf(range.c_str(), "bytes %lld-", &from) != 1 || from != resumeFrom_ || resumeFrom_ <= 0) {
                spoiled_ = true;
                fail("the server sent the range \"" + range + "\", not one from byte " + std::to_string(resumeFrom_));
            }
            // The size on disk is compared again, because appending to a file of another length
            // would put the bytes at the wrong offset.
            auto size = fsys->size(path_);
            if (!size || static_cast<std::int64_t>(*size) != resumeFrom_)
                fail(path_.string() + " no longer holds the " + std::to_string(resumeFrom_) + " bytes to resume after");
            file_ = fsys->openAppend(path_);
            fileBytes_ = resumeFrom_;
            resumed_ = true;
        } else {
            fsys->remove(path_);
            file_ = fsys->createExclusive(path_);
            fileBytes_ = 0;
        }
    } catch (const std::runtime_error& e) {
        if (failure_.empty()) failure_ = e.what();
        throw;
    }
    return true;
}

bool PartFileSink::write(std::span<const std::uint8_t> bytes) {
    if (!file_ || !failure_.empty()) return false;
    const auto n = static_cast<std::int64_t>(bytes.size());
    const std::int64_t have = fileBytes_.load(std::memory_order_relaxed);
    // With a limit of 100 and 90 bytes held, a chunk of 10 is written, while one of 11 is refused
    // whole.
    if (limit_ >= 0 && have + n > limit_) {
        spoiled_ = true;
        failure_ = "the body is longer than the " + std::to_string(limit_) + " bytes expected";
        return false;
    }
    try {
        file_->write(bytes);
    } catch (const std::exception& e) {
        failure_ = e.what();
        return false;
    }
    // Counted only once the write has succeeded. Relaxed order is enough, as no other data is
    // published through this number.
    fileBytes_.store(have + n, std::memory_order_relaxed);
    return true;
}

void PartFileSink::end() {
    if (!file_) return;
    // Moving the file out makes a second end() do nothing and a later write() return false, even
    // when sync or close throws.
    auto file = std::move(file_);
    try {
        file->sync();
        file->close();
    } catch (const std::exception& e) {
        if (failure_.empty()) failure_ = e.what();
        throw;
    }
}

}  // namespace platform::net

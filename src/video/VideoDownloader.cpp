/*
 * Brings the listed videos into the persistent data folder and then loads the next scene.
 * SafeStart hands the list request to a worker, which leaves its answer in the shared ListFetch;
 * update picks that up once and runs processList, then verify, which queues whatever is absent or
 * has the wrong length. startNextFile and fileDone then alternate, one video at a time, until the
 * queue is used up and verify runs again. Each outcome of the check goes through finish, which
 * publishes it and sets finished_ so that update does nothing more.
 */
#include "video/VideoDownloader.h"

#include <algorithm>
#include <chrono>

#include "network/CertHandlerManager.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/crypto/UriEscape.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetSettings.h"
#include "platform/net/WorkerThreads.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"
#include "startup/LanguageProvider.h"
#include "startup/ProductConfig.h"

using platform::Log;
using platform::storage::Files;

namespace {

constexpr const char* kNextScene = "Interface";
constexpr const char* kListName = "list.json";
constexpr std::int64_t kMaxListBytes = 4 << 20;

std::string text(const char* key) {
    return VetraUtils::Common::LanguageProvider::currentLanguage().getText(key);
}

// Callers append a file name directly, so the configured base must bring its own trailing
// separator. Without a ProductConfig the base is empty and the URL is just the file name.
std::string downloadBase() {
    auto* config = ProductConfig::getInstance();
    return config ? config->DOWNLOAD_URL_BASE : std::string();
}

std::filesystem::path partPath(const std::string& name) {
    return VideoDownloader::folder() / (name + ".part");
}

}  // namespace

std::filesystem::path VideoDownloader::folder() { return platform::storage::Folders::persistentData(); }

const char* VideoDownloader::stateTextKey(State state) {
    switch (state) {
        case State::CEHCK_NOT_RUN:
            return "VIDEO_CEHCK_NOT_RUN";
        case State::NO_SPACE:
            return "NO_SPACE";
        case State::ERROR:
            return "VIDEO_ERROR";
        case State::COULD_NOT_VERIFY:
            return "VIDEO_COULD_NOT_VERIFY";
        case State::FILES_VERIFIED:
            break;
    }
    return "";
}

void VideoDownloader::SafeStart() {
    settings = VetraUtils::Data::SettingsFactory::Settings();
    if (!settings || !settings->OfflineVideoStorage()) {
        if (!settings)
            Log::warning("VideoDownloader: no settings are loaded; the videos are not stored offline.");
        // Set before the scene change so that update does not wait for a list that was never
        // requested. VideoState keeps its earlier value on this path.
        finished_ = true;
        platform::Engine::current().scenes().loadScene(kNextScene);
        return;
    }
    showStatus(text("VIDEO_DOWNLOAD_CHECK"));
    const std::string url = downloadBase() + kListName;
    auto options = platform::net::getRequest(url);
    options.totalTimeoutMs = listTimeoutMs;
    options.connectTimeoutMs = listTimeoutMs;
    options.noByteTimeoutMs = listTimeoutMs;
    // A list is a few lines per video; a server that sends more is not sending a list.
    options.maxBodyBytes = kMaxListBytes;
    CertHandlerManager::ApplyCertHandler(options);
    platform::net::WorkerThreads::current().start(
        [fetch = fetch_, options = std::move(options)](const std::atomic<bool>& stop) {
            FetchList(fetch, options, stop);
        });
}

void VideoDownloader::FetchList(std::shared_ptr<ListFetch> fetch, platform::net::RequestOptions options,
                                const std::atomic<bool>& stop) {
    Log::info("Fetching list from " + options.url);
    auto response = platform::net::HttpClient::perform(options, &stop);
    std::string body, failure;
    if (response.ok() && response.status >= 200 && response.status <= 298) {
        body = std::move(response.body);
        if (body.empty()) failure = "the server sent an empty list";
    } else if (!response.error.empty()) {
        failure = response.error;
    } else {
        failure = "HTTP status " + std::to_string(response.status);
    }
    if (failure.empty())
        Log::info("List is " + body);
    else
        Log::warning("Could not fetch the download list from " + options.url + ": " + failure);
    {
        // The flag is set under the mutex so that a waiting update cannot find it false and then
        // miss the notification before it sleeps. Release order makes both strings visible to a
        // thread that reads the flag with acquire.
        std::lock_guard lock(fetch->mutex);
        fetch->ListText = std::move(body);
        fetch->failure = std::move(failure);
        fetch->listFetched.store(true, std::memory_order_release);
    }
    fetch->fetched.notify_all();
}

void VideoDownloader::SafeDestroy() {
    // A scene change during a download stops it; its ".part" stays for the next run.
    if (loader && loader->request()) loader->request()->cancel();
}

void VideoDownloader::update() {
    if (!thisIsMaster || finished_) return;
    if (!procesedList && settings && platform::net::NetSettings::current().settlesInFrame()) {
        // The list's own time-outs bound the wait; the margin covers a worker that starts late.
        std::unique_lock lock(fetch_->mutex);
        // wait_for releases the mutex while it sleeps, so the worker can store its result. If the
        // time runs out, this frame goes on and the next update waits again.
        fetch_->fetched.wait_for(lock, std::chrono::milliseconds(listTimeoutMs + 2000),
                                 [&] { return fetch_->listFetched.load(std::memory_order_acquire); });
    }
    if (fetch_->listFetched.load(std::memory_order_acquire) && !procesedList) {
        procesedList = true;
        processList();
    }
    if (downloading && !finished_) {
        std::int64_t p = 0;
        if (loader) {
            const std::int64_t current = sink_ ? sink_->fileBytes() : loader->loadedBytes();
            // The total counts each video at its full size. With 400 bytes in all, 100 from
            // finished files and 60 in the current one, this gives 160 * 100 / 400 = 40 percent;
            // dividing first would give 0 in integers.
            p = totalToDownload > 0 ? (lastFileTotal + current) * 100 / totalToDownload : 100;
            p = std::clamp<std::int64_t>(p, 0, 100);
            if (bar) bar->setPrecentage(static_cast<float>(p));
        }
        showStatus(text("VIDEO_DOWNLOADING") + "\r\n" + std::to_string(p) + "%");
    }
}

// Chooses between the fetched and the saved list. The fetched text is first read only to see
// whether it throws; an invalid text is cleared, so it takes the same branch as a failed fetch and
// never reaches the saved file.
void VideoDownloader::processList() {
    std::string fetched, failure;
    {
        std::lock_guard lock(fetch_->mutex);
        fetched = fetch_->ListText;
        failure = fetch_->failure;
    }
    const auto saved = folder() / kListName;
    if (!fetched.empty()) {
        try {
            VetraUtils::Video::readDownloadList(fetched);
        } catch (const std::invalid_argument& e) {
            Log::warning(std::string("The fetched download list is not valid (") + e.what() +
                         "); it does not replace the saved one.");
            failure = std::string("the fetched list is not valid: ") + e.what();
            fetched.clear();
        }
    }
    if (fetched.empty()) {
        if (!Files::exists(saved)) {
            Log::info("Could not fetch remote list and local list doesn't exist" +
                      (failure.empty() ? std::string() : " (" + failure + ")"));
            finish(State::COULD_NOT_VERIFY);
            return;
        }
        try {
            if (!list) throw std::invalid_argument("the downloader has no list component");
            list->parse(Files::readAllText(saved));
        } catch (const std::exception& e) {
            Log::warning(std::string("The saved download list cannot be used: ") + e.what());
            finish(State::COULD_NOT_VERIFY);
            return;
        }
        Log::info("Starting to verify using saved list");
    } else {
        try {
            Files::createDirectories(folder());
            Files::writeAllText(saved, fetched);
        } catch (const std::exception& e) {
            Log::error(std::string("The download list cannot be saved: ") + e.what());
            finish(State::ERROR);
            return;
        }
        if (!list) {
            Log::warning("VideoDownloader: the downloader has no list component");
            finish(State::COULD_NOT_VERIFY);
            return;
        }
        list->parse(fetched);
        Log::info("Starting to verify using downloaded list");
    }
    verify();
}

// Rebuilds the queue from what is on disk, so it can run again after the last download; the
// counters must go back to zero first. When that second pass finds every length right, the queue
// stays empty and the state becomes FILES_VERIFIED.
void VideoDownloader::verify() {
    Log::info("verify");
    showStatus(text("VIDEO_DOWNLOAD_CHECK"));
    filesToDownload.clear();
    sizesToDownload_.clear();
    totalToDownload = 0;
    lastFileTotal = 0;
    currentDownloadIndex = 0;
    downloading = false;
    const auto names = list->getFileNames();
    const auto sizes = list->getFileSizez();
    // What is still to come over the network: a partial download counts only for its rest.
    std::int64_t missing = 0;
    for (std::size_t i = 0; i < names.size() && i < sizes.size(); ++i) {
        auto length = Files::length(folder() / names[i]);
        if (length && static_cast<std::int64_t>(*length) == sizes[i]) continue;
        filesToDownload.push_back(names[i]);
        sizesToDownload_.push_back(sizes[i]);
        totalToDownload += sizes[i];
        auto part = Files::length(partPath(names[i]));
        // A part longer than the listed size counts as nothing, since startNextFile deletes it.
        // For a 100-byte video with 30 bytes in its part, missing grows by 70 while
        // totalToDownload grows by 100.
        const std::int64_t have = part && static_cast<std::int64_t>(*part) <= sizes[i] ? *part : 0;
        missing += sizes[i] - have;
    }
    if (filesToDownload.empty()) {
        Log::info("Verified files");
        finish(State::FILES_VERIFIED);
        return;
    }
    const auto free = freeSpaceOrFinish();
    if (!free) return;
    // The comparison is strict: a download that would fill the free space exactly ends with
    // NO_SPACE.
    if (static_cast<std::uint64_t>(missing) < *free) {
        startNextFile();
    } else {
        Log::info("Not enough space to download!");
        finish(State::NO_SPACE);
    }
}

std::optional<std::uint64_t> VideoDownloader::freeSpaceOrFinish() {
    try {
        return Files::freeSpace(folder());
    } catch (const std::exception& e) {
        Log::error(std::string("The free space of the data folder cannot be asked for: ") + e.what());
        finish(State::ERROR);
        return std::nullopt;
    }
}

// Starts the video at currentDownloadIndex, or goes back to verify when the index has passed the
// end of the queue. The result comes through LoadComplete to fileDone, which moves the index on
// and calls this again.
void VideoDownloader::startNextFile() {
    Log::info("start download");
    Log::info(folder().string());
    Log::info("filesToDownload.Count: " + std::to_string(filesToDownload.size()) +
              "currentDownloadIndex: " + std::to_string(currentDownloadIndex));
    if (currentDownloadIndex >= static_cast<std::int32_t>(filesToDownload.size())) {
        downloading = false;
        verify();
        return;
    }
    downloading = true;
    const std::string& name = filesToDownload[currentDownloadIndex];
    const std::int64_t size = sizesToDownload_[currentDownloadIndex];
    const auto part = partPath(name);
    std::int64_t have = 0;
    if (auto length = Files::length(part)) {
        have = static_cast<std::int64_t>(*length);
        if (have > size) {
            // Longer than the file can be: not a beginning of it.
            try {
                Files::remove(part);
            } catch (...) {
            }
            have = 0;
        }
    }
    const auto free = freeSpaceOrFinish();
    if (!free) return;
    // Space may have been used up since verify, so the check is repeated for this video's rest.
    // With size 100 and have 30, more than 70 bytes must be free; when nothing is left to fetch,
    // the check is passed over.
    if (static_cast<std::uint64_t>(size - have) >= *free && size > have) {
        Log::info("Not enough space to download!");
        finish(State::NO_SPACE);
        return;
    }
    sink_ = std::make_shared<platform::net::PartFileSink>(part, have, size);
    loader = std::make_shared<HTTPLoader>(downloadBase() + platform::crypto::uriEscapeDataString(name));
    loader->bodySink = sink_;
    // The range must start at the same offset the sink was built with, or the new bytes would not
    // join up with the part. Without a part, the whole file is asked for.
    if (have > 0) loader->rangeStart = have;
    loader->LoadComplete.add(this,
                             [this](HTTPLoader&, const HTTPLoader::HTTPResult& result) { fileDone(result); });
    startRoutine(loader->load());
}

// Accepts a video only when the transfer reported no error, the sink took the answer and the part
// has exactly the listed length. The rename comes last because verify counts a file of the right
// length under its own name as done.
void VideoDownloader::fileDone(const HTTPLoader::HTTPResult& result) {
    const std::string name = filesToDownload[currentDownloadIndex];
    const std::int64_t size = sizesToDownload_[currentDownloadIndex];
    const auto part = partPath(name);
    const long status = loader && loader->request() ? loader->request()->response().status : 0;
    auto drop = [&] {
        try {
            Files::remove(part);
        } catch (...) {
        }
    };
    // Status 416 means the requested range cannot be served, so a kept part would lead to the same
    // request on the next run. After other errors the part stays, unless the sink reports it
    // spoiled.
    if (!result.error.empty()) {
        // A file that cannot be a beginning of the video is not kept for resuming.
        if (status == 416 || (sink_ && sink_->spoiled())) drop();
        fileFailed(name + ": " + result.error);
        return;
    }
    if (!sink_ || !sink_->took()) {
        fileFailed(name + ": the answer " + std::to_string(status) + " has no file");
        return;
    }
    auto length = Files::length(part);
    if (!length || static_cast<std::int64_t>(*length) != size) {
        drop();
        fileFailed(name + ": received " + (length ? std::to_string(*length) : std::string("no")) +
                   " bytes, the list says " + std::to_string(size));
        return;
    }
    try {
        auto fsys = platform::storage::FileSystem::current();
        fsys->rename(part, folder() / name);
        fsys->syncFolder(folder());
    } catch (const std::exception& e) {
        fileFailed(name + ": " + e.what());
        return;
    }
    Log::info("Finished download for:" + name);
    downloadedAny_ = true;
    // Must grow before the next file starts, or the progress would fall back by this video's size.
    lastFileTotal += size;
    ++currentDownloadIndex;
    startNextFile();
}

// One failed video ends the whole pass: the rest of the queue is not tried in this run, while
// videos already renamed stay in place.
void VideoDownloader::fileFailed(const std::string& why) {
    Log::warning("Download failed: " + why);
    Log::info("Error during download, skipping.");
    finish(State::ERROR);
}

// Records the outcome and starts the way out. VideoState is set before moveOn starts, so the next
// scene can read it even when there is no delay. The 100% line appears only if this run downloaded
// something; otherwise the check text stays.
void VideoDownloader::finish(State state) {
    finished_ = true;
    downloading = false;
    VideoState = state;
    if (state == State::FILES_VERIFIED) {
        if (bar) bar->setPrecentage(100);
        if (downloadedAny_) showStatus(text("VIDEO_DOWNLOADING") + "\r\n100%");
    } else if (*stateTextKey(state)) {
        showStatus(text(stateTextKey(state)));
    }
    startRoutine(moveOn(this, outcomeSeconds));
}

// The delay arrives by value and the component pointer is not used, so the coroutine does not
// depend on the component's state. Zero or less skips the wait.
platform::Routine VideoDownloader::moveOn(VideoDownloader*, double seconds) {
    if (seconds > 0) co_yield platform::waitSeconds(seconds);
    platform::Engine::current().scenes().loadScene(kNextScene);
}

void VideoDownloader::showStatus(const std::string& line) {
    if (statusText) statusText->text = line;
}

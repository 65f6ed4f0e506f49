#include "network/OnlineLogger.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "network/CertHandlerManager.h"
#include "network/NetworkConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Folders.h"
#include "platform/storage/PreferenceStore.h"
#include "startup/ProductConfig.h"

namespace {

// The stored identifier is found under this key; changing it would give every installation a new
// one.
constexpr const char* kPreference = "OnlineLogger";

// The queue of the running engine's logger, reachable from any thread.
struct QueueSlot {
    // Guards the pointer below, not the contents of the queue, which has a lock of its own.
    std::mutex lock;
    // Must point to an OnlineLogger::Queue, since queueOfRunningEngine casts it back without a
    // check.
    std::shared_ptr<void> queue;
};

// Accepts 36 characters with dashes at 8, 13, 18 and 23 and hexadecimal digits elsewhere, in
// either case; the UUID version is not checked.
bool isIdentifier(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

std::string trimmed(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r\n\v\f");
    if (begin == std::string::npos) return {};
    auto end = s.find_last_not_of(" \t\r\n\v\f");
    return s.substr(begin, end - begin + 1);
}

}  // namespace

const std::vector<std::string>& OnlineLogger::FILE_TAG() {
    static const std::vector<std::string> tag{"SAVE_FILE"};
    return tag;
}

// The keys are written in the order in which they are assigned, and the level as its number.
std::string OnlineLogger::LogDataContainer::toJson() const {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& d : logs) {
        nlohmann::ordered_json j;
        j["uuid"] = d.uuid;
        j["productID"] = d.productID;
        j["message"] = d.message;
        j["tags"] = d.tags;
        j["level"] = static_cast<int>(d.level);
        j["stackTrace"] = d.stackTrace;
        j["timestamp"] = d.timestamp;
        j["NOnce"] = d.NOnce;
        array.push_back(std::move(j));
    }
    nlohmann::ordered_json root;
    root["logs"] = std::move(array);
    // Messages may hold bytes that are not valid UTF-8. The replace handler substitutes them,
    // where the default handler would throw and lose the batch.
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// --- the single logger ---------------------------------------------------------------------------

void OnlineLogger::Init() {
    // A repeated call leaves the existing logger in place.
    if (_Instance.get()) return;
    auto& host = platform::SceneObject::create("OnlineLogger");
    host.setPersistent();
    Host = platform::Ref<platform::SceneObject>(host);
    _Instance = platform::Ref<OnlineLogger>(host.addComponent<OnlineLogger>());
}

// Gives null, after logging an error, when no logger exists, so callers must check the result.
OnlineLogger* OnlineLogger::Instance() {
    OnlineLogger* logger = _Instance.get().get();
    if (!logger) platform::Log::error("Call Init first!");
    return logger;
}

// The lookup uses find, which gives null when no logger has published a queue. The returned shared
// pointer keeps the queue alive for the caller even if the logger goes away meanwhile.
std::shared_ptr<OnlineLogger::Queue> OnlineLogger::queueOfRunningEngine() {
    if (!platform::Engine::exists()) return nullptr;
    auto* slot = platform::Engine::current().context().find<QueueSlot>();
    if (!slot) return nullptr;
    std::lock_guard lock(slot->lock);
    return std::static_pointer_cast<Queue>(slot->queue);
}

bool OnlineLogger::CanSend() const { return queue_->canSend.load(); }

std::vector<OnlineLogger::LogData> OnlineLogger::Unsent() const {
    std::lock_guard lock(queue_->lock);
    return queue_->unsent;
}

void OnlineLogger::onCreate() {
    queue_->utc = platform::Engine::current().time().utcSeconds();
    if (auto* config = ProductConfig::getInstance()) ProductID = config->PRODUCT_ID;

    // The installation's identifier: the text after the last "," of the stored value; a missing
    // or malformed one is made afresh.
    namespace storage = platform::storage;
    try {
        // A first start has no preference store yet, so nothing stored: it is made after the first
        // frame, with the new identifier.
        std::error_code ec;
        auto stored = std::filesystem::exists(storage::PreferenceStore::databasePath(), ec)
                          ? storage::PreferenceStore::find(kPreference)
                          : std::nullopt;
        std::string id;
        if (stored) {
            auto comma = stored->rfind(',');
            if (comma != std::string::npos) id = stored->substr(comma + 1);
            if (!isIdentifier(id)) {
                platform::Log::warning("The stored installation identifier is malformed; a new one is made.");
                id.clear();
            }
        }
        if (id.empty()) {
            id = platform::Random::instance().uuidV4();
            // Used from now on, stored after this frame: on the very first start that write makes
            // the preference store's database and commits it (several syncs of its journal), which
            // the start's first picture does not wait for.
            startRoutine(StoreIdentifier(ProductID + "," + id));
        }
        UUID = id;
    } catch (const std::exception& e) {
        platform::Log::exception(e, "OnlineLogger identifier");
        if (UUID.empty()) UUID = platform::Random::instance().uuidV4();
    }
    queue_->uuid = UUID;
    queue_->productID = ProductID;
    {
        auto& slot = platform::Engine::current().context().get<QueueSlot>();
        std::lock_guard lock(slot.lock);
        slot.queue = queue_;
    }

    std::error_code ec;
    if (std::filesystem::exists(storage::Folders::appData() / "VETRA_DISABLE_LOGGING", ec)) return;

    const auto& config = NetworkConfig::current();
    try {
        Crypto.emplace(config.loggingKey, config.loggingIV, config.loggingSignatureSecret);
    } catch (const std::exception& e) {
        platform::Log::warning(std::string("Remote logging is off: ") + e.what());
        return;
    }
    startRoutine(SwitchCheck(this));
}

// Copies the engine's time into the queue each frame, so that a logging call on another thread can
// stamp its record without asking the engine.
void OnlineLogger::update() { queue_->utc = platform::Engine::current().time().utcSeconds(); }

platform::Routine OnlineLogger::StoreIdentifier(std::string value) {
    co_yield platform::waitNextFrame();
    try {
        platform::storage::PreferenceStore::setString(kPreference, value);
        platform::storage::PreferenceStore::save();
    } catch (const std::exception& e) {
        platform::Log::exception(e, "OnlineLogger identifier");
    }
}

platform::Routine OnlineLogger::SwitchCheck(OnlineLogger* self) {
    std::string url =
        NetworkConfig::address("https", NetworkConfig::current().publisherSiteHost, "/uploads/LOGGER");
    if (!url.empty()) {
        auto options = platform::net::getRequest(url);
        CertHandlerManager::ApplyCertHandler(options);
        auto request = platform::net::WebRequest::send(std::move(options));
        co_yield platform::waitFor(request);
        // Only a body of exactly "1" apart from surrounding white space turns logging on: "1" with
        // a newline does, "10" does not.
        if (request->response().ok() && trimmed(request->response().body) == "1") {
            platform::Log::info("Start online logging");
            // Set before Sender starts, because SendBatch does nothing while the flag is off. From
            // here on Log also queues its messages; earlier ones were written locally only.
            self->queue_->canSend = true;
            self->startRoutine(Sender(self));
        }
    }
    if (!self->queue_->canSend) platform::Log::info("Online logging is disabled");
}

// Each batch is awaited before the pause begins, so two batches of this loop never overlap and a
// slow server stretches the interval.
platform::Routine OnlineLogger::Sender(OnlineLogger* self) {
    while (!self->IsQuitting) {
        co_yield SendBatch(self);
        co_yield platform::waitSeconds(1);
    }
}

platform::Routine OnlineLogger::SendBatch(OnlineLogger* self) {
    if (!self->queue_->canSend) {
        co_yield platform::waitNextFrame();
        co_return;
    }
    std::vector<LogData> taken;
    {
        std::lock_guard lock(self->queue_->lock);
        // Swapping takes the whole queue in one short step, so logging threads are not held up
        // during the request, and records that arrive meanwhile go into the next batch.
        taken.swap(self->queue_->unsent);
    }
    if (taken.empty()) co_return;
    std::string url =
        NetworkConfig::address("https", NetworkConfig::current().loggingApiHost, "/Logging/WriteLog");
    // The taken records are gone whatever the server answers.
    if (url.empty() || !self->Crypto) co_return;
    auto options =
        platform::net::postRequest(url, self->Crypto->body(LogDataContainer(std::move(taken)).toJson()),
                                   {{"Content-Type", "text/plain"}});
    CertHandlerManager::ApplyCertHandler(options);
    auto request = platform::net::WebRequest::send(std::move(options));
    co_yield platform::waitFor(request);
}

// --- logging -------------------------------------------------------------------------------------

void OnlineLogger::Log(const std::string& message, const std::vector<std::string>& tags, LogLevel level,
                       const std::string& stackTrace) {
    // Levels up to 3 go to the local log as errors, 4 as a warning and higher ones as information.
    // The local line is written whether or not remote sending is on.
    int value = static_cast<int>(level);
    if (value <= 3)
        platform::Log::error(message);
    else if (value == 4)
        platform::Log::warning(message);
    else
        platform::Log::info(message);

    auto queue = queueOfRunningEngine();
    if (queue && queue->canSend) enqueue(*queue, message, tags, level, stackTrace);
}

void OnlineLogger::LogException(const std::exception& ex, const std::vector<std::string>* tags,
                                LogLevel level) {
    // C++ exceptions carry no stack trace.
    Log(ex.what(), tags ? *tags : std::vector<std::string>{}, level, "");
}

// Unlike Log, this writes nothing locally and does not look at the send flag, so a record can wait
// in the queue before the switch has been answered.
void OnlineLogger::WriteLog(const std::string& message, const std::vector<std::string>& tags, LogLevel level,
                            const std::string& stackTrace) {
    enqueue(*queue_, message, tags, level, stackTrace);
}

// The record is completed before the lock is taken, which keeps the locked part down to the size
// test and the move.
void OnlineLogger::enqueue(Queue& queue, const std::string& message, const std::vector<std::string>& tags,
                           LogLevel level, const std::string& stackTrace) {
    LogData d;
    d.uuid = queue.uuid;
    d.productID = queue.productID;
    d.message = message;
    d.tags = tags;
    d.level = level;
    d.stackTrace = stackTrace;
    d.timestamp = static_cast<std::int32_t>(queue.utc.load());
    d.NOnce = std::to_string(platform::Random::instance().nextNonNegative());
    std::lock_guard lock(queue.lock);
    // A full queue drops the new record and keeps the older ones, which bounds memory while
    // nothing is being sent.
    if (queue.unsent.size() < kMaxUnsent) queue.unsent.push_back(std::move(d));
}

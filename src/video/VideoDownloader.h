#pragma once
// The video downloader of the scene "VideoDownloader": with offline storage on, it fetches the
// download list (on a worker thread), keeps it as "list.json" in the persistent data folder, and
// downloads every listed video that is missing there or has the wrong size, one after another,
// showing the progress on its bar and status line; then it moves on to "Interface". Without
// offline storage it moves on at once. The outcome is published in VideoState.
//
// A fetched list replaces the saved one only when it is valid; an invalid or unreachable one
// leaves the saved list in use. Each video is streamed to "<name>.part" beside its place, its
// length checked against the list, and renamed into place, so a video under its own name is
// always whole. A download cut short keeps its ".part": the next run asks for the rest (a Range
// request) and starts over when the server sends the whole file instead. The free space is
// checked before the pass and before each file. A list is at most 4 MiB.
//
// In a deterministic run (platform::net::NetSettings::settlesInFrame) the frame waits for the
// list and for each file, so the screens and the outcome fall on fixed frames.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "network/HTTPLoader.h"
#include "persistence/ISettings.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Ref.h"
#include "platform/net/PartFileSink.h"
#include "platform/routine/Routine.h"
#include "platform/reflection/Enum.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/ui/Text.h"
#include "startup/DuplicateSafeComponent.h"
#include "video/IDownloadList.h"
#include "visual/ScalingBar.h"

class VideoDownloader : public DuplicateSafeComponent<VideoDownloader> {
    PLATFORM_COMPONENT(VideoDownloader)
public:
    enum class State { CEHCK_NOT_RUN = 0, FILES_VERIFIED = 1, NO_SPACE = 2, ERROR = 3, COULD_NOT_VERIFY = 4 };

    // The outcome of the last check of this process (of the running engine).
    static inline platform::EngineOwned<State, VideoDownloader, State::CEHCK_NOT_RUN> VideoState;

    // The key of the language table's text for a state.
    static const char* stateTextKey(State state);

    platform::Ref<IDownloadList> list;
    platform::Ref<platform::ui::Text> statusText;
    platform::Ref<ScalingBar> bar;
    // How long the outcome stays on the screen (its text for a failure, the full bar after a
    // download) before "Interface" loads, in seconds of game time; 0 moves on at once.
    float outcomeSeconds = 0;
    // The list request's time-out.
    int listTimeoutMs = 4000;

    std::vector<std::string> filesToDownload;
    std::int64_t totalToDownload = 0;
    std::int32_t currentDownloadIndex = 0;
    bool downloading = false;
    std::int64_t lastFileTotal = 0;
    VetraUtils::Data::ISettings* settings = nullptr;
    std::shared_ptr<HTTPLoader> loader;
    bool procesedList = false;

    // What the fetch worker shares with the frame loop (reference-counted: the worker may end
    // after the scene has gone).
    struct ListFetch {
        std::mutex mutex;
        std::condition_variable fetched;
        // Empty when the fetch failed; written before listFetched is set.
        std::string ListText;
        // Why the fetch failed, when it did; written with ListText.
        std::string failure;
        std::atomic<bool> listFetched = false;
    };
    const std::shared_ptr<ListFetch>& fetch() const { return fetch_; }

    // The folder of the saved list and the videos (the persistent data folder).
    static std::filesystem::path folder();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The downloader of scene \"VideoDownloader\": keeps the listed videos on the device, then opens \"Interface\".");
        f.field("list", &VideoDownloader::list);
        f.field("statusText", &VideoDownloader::statusText);
        f.field("bar", &VideoDownloader::bar);
        f.field("outcomeSeconds", &VideoDownloader::outcomeSeconds);
        f.field("listTimeoutMs", &VideoDownloader::listTimeoutMs);
    }
    // What `magazine --check` asks of it beyond reading its fields (DownloadChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void SafeStart() override;
    void SafeDestroy() override;
    void update() override;

private:
    void processList();
    void verify();
    void startNextFile();
    // The data folder's free space; when it cannot be asked for, logs why, ends with ERROR and gives none.
    std::optional<std::uint64_t> freeSpaceOrFinish();
    void fileDone(const HTTPLoader::HTTPResult& result);
    void fileFailed(const std::string& why);
    void finish(State state);
    void showStatus(const std::string& text);
    static platform::Routine moveOn(VideoDownloader* self, double seconds);
    static void FetchList(std::shared_ptr<ListFetch> fetch, platform::net::RequestOptions options,
                          const std::atomic<bool>& stop);

    std::shared_ptr<ListFetch> fetch_ = std::make_shared<ListFetch>();
    std::vector<std::int64_t> sizesToDownload_;
    std::shared_ptr<platform::net::PartFileSink> sink_;
    bool finished_ = false;
    bool downloadedAny_ = false;
};

template <>
struct platform::EnumNames<VideoDownloader::State> {
    static constexpr std::pair<std::string_view, VideoDownloader::State> values[] = {
        {"CEHCK_NOT_RUN", VideoDownloader::State::CEHCK_NOT_RUN},
        {"FILES_VERIFIED", VideoDownloader::State::FILES_VERIFIED},
        {"NO_SPACE", VideoDownloader::State::NO_SPACE},
        {"ERROR", VideoDownloader::State::ERROR},
        {"COULD_NOT_VERIFY", VideoDownloader::State::COULD_NOT_VERIFY}};
};

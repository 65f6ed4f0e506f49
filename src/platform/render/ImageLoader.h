#pragma once
// Images loaded by name for one owner (the magazine's spreads, its details), each decoded from
// its file on a worker thread into the bytes the software renderer's textures hold; the frame
// thread only uploads them, a band of rows a frame ahead of the first draw (Display::prepare),
// and a sprite is handed over once its picture is wholly uploaded.
// The loader counts the images it made that are still alive anywhere (a renderer may hold one
// after it was unloaded), so that a cache's memory policy can be checked.
//
//   ImageLoader spreads;
//   spreads.request("4-5", file);          // decoding starts on the worker
//   spreads.poll();                        // each frame: uploaded images become sprites
//   if (auto s = spreads.get("4-5")) ...   // none while still decoding or uploading
//   spreads.unload("4-5");                 // forgets it; a pending decode is dropped

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace platform {

class ImageLoader {
public:
    // Sprites get `pixelsPerUnit` and a centred pivot. Frame thread.
    explicit ImageLoader(float pixelsPerUnit = 100);
    // Stops the worker; decodes in flight are finished and dropped.
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Starts decoding `file` under `key` unless the key is loaded or already decoding; `urgent`
    // puts it before the other waiting decodes. Frame thread.
    void request(const std::string& key, const std::filesystem::path& file, bool urgent = false);
    // Decodes now on this thread (no worker), unless it is loaded; none when the file cannot be
    // read (logged). Frame thread.
    std::shared_ptr<const Sprite> loadNow(const std::string& key, const std::filesystem::path& file);
    // Holds a sprite made elsewhere (a sprite-sheet frame) under `key`. Frame thread.
    void put(const std::string& key, std::shared_ptr<const Sprite> sprite);
    // The loaded sprite, or none (not requested, still decoding or uploading, or unreadable).
    // Frame thread.
    std::shared_ptr<const Sprite> get(const std::string& key) const;
    // Whether the key is requested and its sprite has not been handed over yet (decoding, or
    // its picture not wholly uploaded). Frame thread.
    bool pending(const std::string& key) const;
    // Forgets the key: its sprite is dropped (freed once no renderer shows it) and a pending
    // decode is cancelled. Frame thread.
    void unload(const std::string& key);
    // Starts the upload of the finished decodes and hands over as sprites those wholly
    // uploaded; returns their keys. Frame thread.
    std::vector<std::string> poll();
    // Waits until every requested decode has finished, uploads them whole and hands them over.
    // Frame thread.
    std::vector<std::string> finishAll();
    // Waits until the worker has finished every requested decode, without handing them over:
    // the next poll does. Frame thread.
    void waitForWorker() const;

    // Keys held: loaded or pending.
    std::size_t heldCount() const { return sprites_.size() + uploading_.size() + pending_.size(); }
    // Images of this loader alive anywhere: decoded and still wanted but not yet handed over, or
    // made into a texture that something still holds (a decode whose key was unloaded meanwhile
    // is freed as it finishes and never counts). Any thread.
    std::size_t liveImages() const { return live_->load(); }
    // The most images that were alive at one time. Any thread.
    std::size_t peakLiveImages() const { return peak_->load(); }

private:
    struct Job {
        std::string key;
        std::filesystem::path file;
        std::uint64_t ticket;
    };
    struct Done {
        std::string key;
        std::uint64_t ticket;
        Image image;
        std::string error;
        std::shared_ptr<void> alive;  // counts the decoded image until it is freed
    };
    void work();
    bool uploading(const std::string& key) const;
    // Uploads the pictures of every sprite still uploading, whole.
    void finishUploads();
    std::shared_ptr<const Sprite> make(const std::string& key, Image image, std::shared_ptr<void> alive);
    std::shared_ptr<void> counted() const;

    float pixelsPerUnit_;
    std::shared_ptr<std::atomic<std::size_t>> live_ = std::make_shared<std::atomic<std::size_t>>(0);
    std::shared_ptr<std::atomic<std::size_t>> peak_ = std::make_shared<std::atomic<std::size_t>>(0);
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;
    // Decoded, their pictures still being uploaded ahead; in the order they were handed over.
    std::vector<std::pair<std::string, std::shared_ptr<const Sprite>>> uploading_;
    std::unordered_map<std::string, std::uint64_t> pending_;  // key -> ticket of its decode
    std::uint64_t nextTicket_ = 1;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable finished_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    int running_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace platform

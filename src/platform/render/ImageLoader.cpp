/*
 * Takes each requested picture from a queue through a decode on the worker thread to a sprite,
 * which poll first sends to be uploaded and then makes visible to get. The mutex guards the queues
 * and the pending keys that both threads use, while the loaded and uploading sprites are touched
 * by the frame thread alone. A ticket for each request tells a wanted decode from a stale one.
 * Requests arrive only as poll is called, so the owner has to keep calling it.
 */
#include "platform/render/ImageLoader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"

namespace platform {

namespace {

// Lives as long as one decoded image; keeps the loader's count of live images.
struct LiveImage {
    // Shared with the loader, so an image that outlives the loader can still lower the count.
    std::shared_ptr<std::atomic<std::size_t>> live;
    ~LiveImage() {
        if (live) live->fetch_sub(1);
    }
};

}  // namespace

// The worker is the last member declared, so the mutex, the queues and the flags exist before
// work() starts.
ImageLoader::ImageLoader(float pixelsPerUnit) : pixelsPerUnit_(pixelsPerUnit), worker_(Engine::bindCurrent([this] { work(); })) {}

// Waiting jobs are discarded, but join still waits for a decode in progress; work() then sees the
// stop flag and drops its result.
ImageLoader::~ImageLoader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

std::shared_ptr<void> ImageLoader::counted() const {
    std::size_t now = live_->fetch_add(1) + 1;
    std::size_t peak = peak_->load();
    // A failed exchange reloads the peak, so the loop ends once this thread has stored its value
    // or another has stored one at least as high: with now 3 and peak 2 it stores 3, unless
    // someone has already put 4 there.
    while (now > peak && !peak_->compare_exchange_weak(peak, now)) {
    }
    auto token = std::make_shared<LiveImage>();
    token->live = live_;
    return token;
}

void ImageLoader::request(const std::string& key, const std::filesystem::path& file, bool urgent) {
    if (sprites_.count(key) || uploading(key)) return;
    std::lock_guard lock(mutex_);
    if (auto it = pending_.find(key); it != pending_.end()) {
        if (urgent) {
            // Moves a waiting decode to the front; one already running stays where it is.
            auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
            if (job != jobs_.end()) {
                Job j = *job;
                jobs_.erase(job);
                jobs_.push_front(std::move(j));
            }
        }
        return;
    }
    // A key unloaded and requested again gets a new ticket: if the first decode had ticket 1 and
    // the second has 2, the late result of 1 no longer matches and is dropped.
    std::uint64_t ticket = nextTicket_++;
    pending_[key] = ticket;
    if (urgent)
        jobs_.push_front(Job{key, file, ticket});
    else
        jobs_.push_back(Job{key, file, ticket});
    wake_.notify_one();
}

std::shared_ptr<const Sprite> ImageLoader::loadNow(const std::string& key, const std::filesystem::path& file) {
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    for (auto it = uploading_.begin(); it != uploading_.end(); ++it)
        if (it->first == key) {
            if (Display* display = Display::current()) display->finishPreparing(*it->second->texture());
            // Copied before the erase below, which invalidates the iterator.
            auto sprite = it->second;
            sprites_[key] = sprite;
            uploading_.erase(it);
            return sprite;
        }
    {
        std::lock_guard lock(mutex_);
        // Forgetting the pending entry also disowns a decode that is running or finished: neither
        // the worker nor poll finds its ticket any more, so it cannot replace the sprite made
        // here.
        if (pending_.erase(key)) {
            auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
            if (job != jobs_.end()) jobs_.erase(job);
        }
    }
    try {
        // Counted before decoding, so the peak includes this image; if the load throws, the token
        // is released and the count falls again.
        auto alive = counted();
        auto sprite = make(key, Image::loadFile(file), std::move(alive));
        sprites_[key] = sprite;
        return sprite;
    } catch (const std::exception& e) {
        Log::error(e.what());
        return nullptr;
    }
}

void ImageLoader::put(const std::string& key, std::shared_ptr<const Sprite> sprite) {
    // Clears a pending decode too, which would otherwise overwrite this sprite later. A null
    // sprite therefore just forgets the key.
    unload(key);
    if (sprite) sprites_[key] = std::move(sprite);
}

std::shared_ptr<const Sprite> ImageLoader::get(const std::string& key) const {
    auto it = sprites_.find(key);
    return it == sprites_.end() ? nullptr : it->second;
}

// Read without the lock because only the frame thread changes the pending keys; its changes take
// the lock against the worker's lookups.
bool ImageLoader::pending(const std::string& key) const { return pending_.count(key) != 0 || uploading(key); }

bool ImageLoader::uploading(const std::string& key) const {
    return std::any_of(uploading_.begin(), uploading_.end(), [&](const auto& u) { return u.first == key; });
}

void ImageLoader::unload(const std::string& key) {
    sprites_.erase(key);
    std::erase_if(uploading_, [&](const auto& u) { return u.first == key; });
    std::lock_guard lock(mutex_);
    if (pending_.erase(key)) {
        auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
        if (job != jobs_.end()) jobs_.erase(job);
        // A decode already finished or running is dropped when it is handed over.
        std::erase_if(done_, [&](const Done& d) { return d.key == key; });
    }
}

std::shared_ptr<const Sprite> ImageLoader::make(const std::string& key, Image image, std::shared_ptr<void> alive) {
    std::shared_ptr<Texture> texture = Texture::create(std::move(image));
    texture->name = key;
    // The texture is freed with the last sprite that shows it; its count goes with it.
    std::shared_ptr<const Texture> held(texture.get(), [texture, alive](const Texture*) mutable {
        texture.reset();
        alive.reset();
    });
    auto sprite = Sprite::create(held, {0, 0, static_cast<float>(held->width()), static_cast<float>(held->height())},
                                 {0.5f, 0.5f}, pixelsPerUnit_);
    sprite->name = key;
    return sprite;
}

std::vector<std::string> ImageLoader::poll() {
    std::vector<Done> done;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the shared list in a moment, so the worker is not held up while
        // textures are made.
        done.swap(done_);
    }
    std::vector<std::string> ready;
    for (auto& d : done) {
        auto it = pending_.find(d.key);
        if (it == pending_.end() || it->second != d.ticket) continue;  // unloaded meanwhile
        {
            std::lock_guard lock(mutex_);
            pending_.erase(d.key);
        }
        // The key has already stopped being pending, so after a failure get returns none, the key
        // is not reported as ready, and it may be requested again.
        if (!d.error.empty()) {
            Log::error(d.error);
            continue;
        }
        auto sprite = make(d.key, std::move(d.image), std::move(d.alive));
        if (Display* display = Display::current()) display->prepare(sprite->texture());
        uploading_.emplace_back(d.key, std::move(sprite));
    }
    // Handed over once wholly uploaded (at once without a display: the first draw uploads it).
    const Display* display = Display::current();
    // A picture whose upload was completed by prepare above is handed over in this same call; the
    // others stay in the list for a later poll.
    std::erase_if(uploading_, [&](auto& u) {
        if (display && !display->prepared(*u.second->texture())) return false;
        sprites_[u.first] = std::move(u.second);
        ready.push_back(u.first);
        return true;
    });
    return ready;
}

void ImageLoader::finishUploads() {
    if (Display* display = Display::current())
        for (auto& u : uploading_) display->finishPreparing(*u.second->texture());
}

void ImageLoader::waitForWorker() const {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the last job taken from it may still be decoding.
    finished_.wait(lock, [&] { return jobs_.empty() && running_ == 0; });
}

std::vector<std::string> ImageLoader::finishAll() {
    waitForWorker();
    // The first poll turns decodes into uploads, which are then completed, and the second hands
    // over what the first could not.
    std::vector<std::string> ready = poll();
    finishUploads();
    std::vector<std::string> rest = poll();
    ready.insert(ready.end(), rest.begin(), rest.end());
    return ready;
}

void ImageLoader::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Raised under the same lock that takes the job, so waitForWorker cannot see an empty
            // queue and no running decode in between.
            ++running_;
        }
        Done d{job.key, job.ticket, {}, {}, {}};
        try {
            d.image = Image::loadFile(job.file);
        } catch (const std::exception& e) {
            // The error travels as text, so that poll logs it on the frame thread.
            d.error = e.what();
        }
        {
            std::lock_guard lock(mutex_);
            // Lowered in the same locked section that stores the result, so a waiter that sees 0
            // also finds the result in the done list.
            --running_;
            // Only decodes still wanted are kept; an unloaded key's image is freed here.
            auto it = pending_.find(d.key);
            if (!stop_ && it != pending_.end() && it->second == d.ticket) {
                // A failed decode holds no image and is not counted, but it is still passed on so
                // that poll can clear its key.
                if (d.error.empty()) d.alive = counted();
                done_.push_back(std::move(d));
            }
        }
        finished_.notify_all();
    }
}

}  // namespace platform

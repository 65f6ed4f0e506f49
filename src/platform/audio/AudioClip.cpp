/*
 * Turns resource paths into decoded clips and shares them through a cache held by the engine's
 * context. A path is first resolved to a file, the cache is searched by that file, and only on a
 * miss are the bytes read and decoded. The overload taking a product throws on failure; the one
 * for the running engine wraps it and turns failures into a warning and null, while the scene
 * field parser reports them through its parse context.
 */
#include "platform/audio/AudioClip.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/detail/MixerLibrary.h"
#include "platform/audio/detail/SdlMixerDevice.h"
#include "platform/resources/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/ModuleStates.h"
#include "platform/resources/Product.h"
#include "platform/resources/LoadedProduct.h"

namespace platform {

namespace {

// Decoded clips by file, for the engine's life: the same file is decoded once. The scene
// reader's worker threads fill it while the frame thread reads it, hence the mutex.
struct ClipCache {
    std::mutex mutex;
    // Holds strong references, so a clip stays in memory with no user left until unload erases its
    // entry.
    std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> clips;
};

ClipCache& cache() { return currentContext().get<ClipCache>(); }

// "sounds/click" gives "click"; a path without a slash is returned whole.
std::string lastPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void detail::makeAudioClipCache(EngineContext& context) { context.emplace<ClipCache>(); }
const detail::ModuleStateMaker audioClipCacheState(detail::StateRank::AudioClipCache, detail::makeAudioClipCache);

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    // Completes a half frame with silence, since frames() divides by two: 5 samples become 6,
    // which is 3 frames. Without it the last sample would lie outside the counted frames.
    if (samples_.size() % kAudioChannels != 0) samples_.push_back(0.0f);
}

// Divides in double before narrowing: 66150 frames at 44100 per second give 1.5 seconds.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(frames()) / kAudioSampleRate); }

std::shared_ptr<const AudioClip> AudioClip::decode(std::string name, std::span<const std::uint8_t> bytes) {
    auto samples = audio_detail::SdlMixerDevice::instance().decode(bytes);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::filesystem::path findAudioFile(const Product& product, const std::string& path) {
    // A refused path gives the same empty result as a missing file, so callers need only one
    // check.
    if (!isSafeRelativePath(path)) return {};
    return findResourceFile(product, path, {".wav", ".ogg"});
}

std::shared_ptr<const AudioClip> AudioClip::load(const Product& product, const std::string& path) {
    auto file = findAudioFile(product, path);
    if (file.empty()) throw std::runtime_error("no audio resource \"" + path + "\"");
    auto& c = cache();
    {
        // Held for the lookup only, so that reading and decoding a file does not block other
        // threads' loads.
        std::lock_guard lock(c.mutex);
        if (auto it = c.clips.find(file); it != c.clips.end()) return it->second;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without the end-of-file bit, so it is
    // reported here and not passed to the decoder as zero bytes.
    if (!in.good() && !in.eof()) throw std::runtime_error("cannot read " + file.string());
    std::shared_ptr<const AudioClip> clip;
    try {
        clip = decode(lastPart(path), bytes);
    } catch (const audio_detail::MixerUnavailable& e) {
        // Rethrown as the same type with the file added, because the scene field parser handles
        // this case apart from other decoding errors.
        throw audio_detail::MixerUnavailable("cannot decode " + file.string() + ": " + e.what());
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot decode " + file.string() + ": " + e.what());
    }
    std::lock_guard lock(c.mutex);
    // Two threads may have missed and decoded the same file at once. emplace keeps the entry that
    // came first and the later clip is dropped, so both callers get the same object.
    return c.clips.emplace(file, std::move(clip)).first->second;
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& path) {
    const auto& product = Engine::current().context().get<LoadedProduct>().product;
    if (!product) {
        Log::warning("No audio resource \"" + path + "\": no product is loaded.");
        return nullptr;
    }
    try {
        return load(*product, path);
    } catch (const std::exception& e) {
        Log::warning(e.what());
        return nullptr;
    }
}

void AudioClip::unload(const std::string& path) {
    const auto& product = Engine::current().context().get<LoadedProduct>().product;
    if (!product) return;
    auto file = findAudioFile(*product, path);
    if (file.empty()) return;
    auto& c = cache();
    std::lock_guard lock(c.mutex);
    // Holders keep their clip. A later load makes a new object, which AudioSource::setClip treats
    // as a different clip because it compares pointers.
    c.clips.erase(file);
}

Binder<std::shared_ptr<const AudioClip>> FieldCodec<std::shared_ptr<const AudioClip>>::parse(const Json& j,
                                                                                          ParseContext& c) {
    if (j.is_null()) return [](std::shared_ptr<const AudioClip>& out, BuildContext&) { out.reset(); };
    if (!j.is_string()) c.fail("expected an audio resource path, found " + jsonTypeName(j));
    std::string path = j.get<std::string>();
    // The dereference of c.product below depends on fail not returning.
    if (!c.product) c.fail("no audio resource \"" + path + "\"");
    std::shared_ptr<const AudioClip> clip;
    // Decoded while the file is read, off the frame thread for asynchronous loads.
    try {
        clip = AudioClip::load(*c.product, path);
    } catch (const audio_detail::MixerUnavailable& e) {
        // Not a fault of the scene: this machine cannot decode the clip, which stays silent.
        Log::warning(std::string(e.what()) + "; it is not played");
    } catch (const std::exception& e) {
        c.fail(e.what());
    }
    // The binder captures the shared pointer, which keeps the clip alive until the field is set;
    // after an unavailable mixer it is null.
    return [clip](std::shared_ptr<const AudioClip>& out, BuildContext&) { out = clip; };
}

}  // namespace platform

#pragma once
// Audio clips: decoded sound (WAV or OGG) with a name and a length. A clip is loaded from the
// product's resources by path without extension ("sounds/click" finds resources/sounds/click.wav
// or .ogg), decoded once and cached for the process.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/reflection/Fields.h"

namespace platform {

class Product;

class AudioClip {
public:
    // A clip of interleaved stereo float frames at the module's rate (AudioFormat.h). A clip
    // never changes once made, so any thread may read it.
    AudioClip(std::string name, std::vector<float> samples);

    // The last part of the resource path.
    const std::string& name() const { return name_; }
    // The length in seconds.
    float length() const;
    // The number of stereo frames.
    std::size_t frames() const { return samples_.size() / 2; }
    // The interleaved samples.
    const std::vector<float>& samples() const { return samples_; }

    // Decodes WAV or OGG bytes; std::runtime_error saying why when they cannot be decoded.
    // Any thread.
    static std::shared_ptr<const AudioClip> decode(std::string name, std::span<const std::uint8_t> bytes);
    // The clip a resource path names in the running engine's product, or none when there is
    // no such file or it cannot be decoded (a warning says which).
    // Frame thread only.
    static std::shared_ptr<const AudioClip> load(const std::string& path);
    // Forgets the cached clip of a resource path of the running engine's product: its memory goes
    // with its last holder, and a later load decodes the file again. Nothing when none is cached.
    // Frame thread only.
    static void unload(const std::string& path);
    // The same for a given product; std::runtime_error saying why when there is none.
    // Any thread (the scene reader decodes off the frame thread); the cache is locked.
    static std::shared_ptr<const AudioClip> load(const Product& product, const std::string& path);

private:
    std::string name_;
    std::vector<float> samples_;
};

// The audio file a resource path names inside a product, or empty when there is none.
// Any thread.
std::filesystem::path findAudioFile(const Product& product, const std::string& path);

// A clip named by its resource path; a missing or undecodable file is an error of the scene file.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static Binder<std::shared_ptr<const AudioClip>> parse(const Json& j, ParseContext& c);
};

}  // namespace platform

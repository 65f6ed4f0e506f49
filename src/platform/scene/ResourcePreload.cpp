#include "platform/scene/detail/ResourcePreload.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Product.h"

namespace platform {

namespace {

constexpr unsigned kMaxDecoders = 8;

void collectStrings(const nlohmann::ordered_json& j, std::unordered_set<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        // References to objects ("#id") and templates ("@Name") name no resource.
        if (!s.empty() && s.front() != '#' && s.front() != '@' && s.size() < 512) out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& item : j) collectStrings(item, out);
    }
}

// The product's pictures, sheets and sounds by the name a field gives them (the path under
// resources/ without the extension): strings are matched against it in memory, so a scene of
// many objects with names of their own costs no file-system look-up per name.
std::unordered_set<std::string> resourceNames(const Product& product) {
    std::unordered_set<std::string> names;
    for (const auto& root : product.resourceDirs()) {
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const auto ext = it->path().extension().string();
            if (ext != ".png" && ext != ".jpg" && ext != ".jpeg" && ext != ".bmp" && ext != ".json" && ext != ".wav" &&
                ext != ".ogg")
                continue;
            auto relative = it->path().lexically_relative(root);
            relative.replace_extension();
            names.insert(relative.generic_string());
        }
    }
    return names;
}

}  // namespace

void preloadResources(const nlohmann::ordered_json& document, const Product& product) {
    std::unordered_set<std::string> strings;
    collectStrings(document, strings);
    if (strings.empty()) return;
    const auto names = resourceNames(product);
    struct Job {
        std::string path;
        bool sound;
    };
    std::vector<Job> jobs;
    // A sheet is read once, for the first of its frames: the others then come from its cache.
    std::unordered_set<std::string> sheets;
    for (const auto& s : strings) {
        const auto hash = s.find('#');
        const std::string file = s.substr(0, hash);
        if (!names.count(file) || !isSafeRelativePath(file)) continue;
        if (hash != std::string::npos && !sheets.insert(file).second) continue;
        if (!Sprites::find(product, s).empty()) jobs.push_back({s, false});
        else if (s.find('#') == std::string::npos && !findAudioFile(product, s).empty()) jobs.push_back({s, true});
    }
    if (jobs.empty()) return;
    // Sounds first: their decoder is one at a time, so it starts early beside the pictures.
    std::stable_partition(jobs.begin(), jobs.end(), [](const Job& j) { return j.sound; });
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            try {
                if (jobs[i].sound) AudioClip::load(product, jobs[i].path);
                else Sprites::load(product, jobs[i].path);
            } catch (...) {
                // Reported by the reader of the field that names it.
            }
        }
    };
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const auto decoders = static_cast<unsigned>(std::min<std::size_t>({jobs.size(), hardware, kMaxDecoders}));
    std::vector<std::thread> threads;
    try {
        for (unsigned t = 1; t < decoders; ++t) threads.emplace_back(Engine::bindCurrent(work));
    } catch (const std::system_error&) {
        // No more threads to be had: the ones there are (and this one) do the work.
    }
    work();
    for (auto& t : threads) t.join();
}

}  // namespace platform

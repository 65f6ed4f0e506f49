#pragma once
// A small product for playing the picture games through real pointer input: the outro and the
// main interface, silent sounds of known lengths, a short star burst, and the point of the
// screen under a world position (the scenes' camera shows 10.8 world units over 1080 pixels).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "navigation/Navigator.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vec3.h"
#include "platform/resources/Product.h"
#include "support/Harness.h"

namespace picturegames {

// A silent 16-bit mono WAV of the given length.
inline void writeSilence(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050, frames = static_cast<std::uint32_t>(seconds * rate), bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    const std::vector<char> zeros(bytes, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// The camera every game scene of these tests starts with.
inline const char* const kCamera = R"({"name": "Main Camera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "orthographicSize": 5.4}]})";

struct PictureGameProduct : ::testing::Test {
    platform::testing::Harness h{{.product = std::nullopt}};
    std::filesystem::path product = h.dataDir() / "product";

    PictureGameProduct() {
        namespace fs = std::filesystem;
        fs::create_directories(product / "scenes");
        fs::create_directories(product / "templates");
        fs::create_directories(product / "resources/sounds");
        std::ofstream(product / "product.json") << R"({"name": "games", "firstScene": "Interface",
            "saveFileKey": "t3stK3y1", "sortingLayers": ["Default", "layer2", "foreground", "foreground9"]})";
        std::ofstream(product / "scenes/Interface.json") << std::string(R"({"objects": [)") + kCamera + "]}";
        std::ofstream(product / "scenes/GameOutro.json")
            << std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Outro", "components": [{"type": "GameOutro"}]}]})";
        // The demo's star burst, as a game scene names it.
        std::filesystem::copy_file(platform::testing::Harness::sourceDir() / "content/standard/templates/StarBurst.json",
                                   product / "templates/StarBurst.json");
        fs::create_directories(product / "resources/interface");
        fs::copy_file(platform::testing::Harness::sourceDir() / "content/demo/resources/interface/star.png",
                      product / "resources/interface/star.png");
        for (auto [name, seconds] : {std::pair{"question", 2.0}, {"good", 0.5}, {"bad", 0.6}})
            writeSilence(product / "resources/sounds" / (std::string(name) + ".wav"), seconds);
        // The names of the pictures: "name<k>" names variant k.
        for (int k = 0; k < 8; ++k) writeSilence(product / "resources/sounds" / ("name" + std::to_string(k) + ".wav"), 1.0);
        h.engine().scenes().setProduct(platform::Product::load(product));
    }

    std::string active() { return h.engine().scenes().activeSceneName(); }
    // Loads a scene written here, from its file as a product's scene would be.
    void play(const std::string& scene, const std::string& objectsJson) {
        std::ofstream(product / "scenes" / (scene + ".json"))
            << std::string(R"({"objects": [)") + kCamera + ", " + objectsJson + "]}";
        h.engine().scenes().setProduct(platform::Product::load(product));
        h.loadScene(scene);
        h.step();  // the game starts before its first frame
    }
    // A click where the world position shows.
    void clickAt(platform::Vec3 world) { h.click(960 + 100 * world.x, 540 + 100 * world.y); }
    std::string dump() {
        std::string out;
        for (auto& l : h.log().lines()) out += "\n  " + l.text;
        return out;
    }
};

}  // namespace picturegames

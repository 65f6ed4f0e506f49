// A product falls back on the standard screens for what it does not write itself, and what it
// writes of the same name wins.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/resources/Product.h"
#include "platform/resources/Resources.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

TEST(StandardScreens, AProductsOwnFileWinsAndTheStandardOneFillsTheGap) {
    platform::testing::ScratchFolder scratch;
    const fs::path own = scratch.path() / "product", standard = scratch.path() / "standard";
    for (const char* dir : {"scenes", "templates", "resources/interface"}) {
        fs::create_directories(own / dir);
        fs::create_directories(standard / dir);
    }
    std::ofstream(own / "product.json") << R"({"name": "p", "firstScene": "Start"})";
    for (const fs::path& file : {own / "scenes/Start.json", own / "scenes/GameOutro.json", standard / "scenes/GameOutro.json",
                                 standard / "scenes/VideoPlayer.json", standard / "templates/StarBurst.json",
                                 own / "resources/interface/star.png", standard / "resources/interface/star.png",
                                 standard / "resources/interface/button.png"})
        std::ofstream(file) << "{}";
    auto product = platform::Product::load(own, {standard});

    EXPECT_EQ(product->sceneFile("GameOutro"), own / "scenes/GameOutro.json");  // the product's own
    EXPECT_EQ(product->sceneFile("VideoPlayer"), standard / "scenes/VideoPlayer.json");
    EXPECT_EQ(product->templateFile("StarBurst"), standard / "templates/StarBurst.json");
    EXPECT_EQ(product->sceneFile("Nowhere"), own / "scenes/Nowhere.json");  // missing: named where it belongs
    EXPECT_FALSE(product->isStandard(product->sceneFile("GameOutro")));
    EXPECT_TRUE(product->isStandard(product->sceneFile("VideoPlayer")));
    EXPECT_EQ(product->fileNames("scenes"), (std::vector<std::string>{"GameOutro", "Start", "VideoPlayer"}));

    EXPECT_EQ(platform::findResourceFile(*product, "interface/star", {".png"}), own / "resources/interface/star.png");
    EXPECT_EQ(platform::findResourceFile(*product, "interface/button", {".png"}),
              standard / "resources/interface/button.png");
    // A path that leaves the folders finds nothing in either.
    EXPECT_TRUE(platform::findResourceFile(*product, "../standard/resources/interface/button", {".png"}).empty());

    // Without standard folders a product has only its own files.
    auto alone = platform::Product::load(own);
    EXPECT_EQ(alone->sceneFile("VideoPlayer"), own / "scenes/VideoPlayer.json");
    EXPECT_EQ(alone->fileNames("scenes"), (std::vector<std::string>{"GameOutro", "Start"}));
}

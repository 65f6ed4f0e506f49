// The pointer processor on the demo product: a screen of two overlapping cards
// (fixtures/PointerCards.json, put in place of the home screen) is hovered and clicked by a
// scripted headless run, and the screenshots show each card's colour at every step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

TEST(DemoPointer, TheCardsTintOnEnterClickAndExit) {
    platform::testing::ScratchFolder scratch;
    const fs::path& dir = scratch.path();
    auto source = platform::testing::Harness::sourceDir();
    const fs::path product = dir / "demo";
    fs::copy(source / "content/demo", product, fs::copy_options::recursive);
    fs::copy_file(source / "tests/input/fixtures/PointerCards.json", product / "scenes/Interface.json",
                  fs::copy_options::overwrite_existing);
    auto run = platform::testing::runWithoutDisplay(
        MAGAZINE_BINARY, {"--headless", "--content", product.string(), "--data-dir",
                          (dir / "data").string(), "--script", (source / "tests/input/pointer-demo.script").string(),
                          "--screenshots", (dir / "shots").string(), "--log-level", "warning"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    using Rgb = std::array<int, 3>;
    const Rgb blue{142, 201, 255}, pink{255, 158, 196}, yellow{255, 216, 77}, green{77, 208, 106};
    struct Step {
        const char* shot;
        Rgb back, front;
    };
    const Step steps[] = {
        {"pointer-0-idle", blue, pink},
        {"pointer-1-enter-back", yellow, pink},
        {"pointer-2-overlap-front", blue, yellow},  // the card on the higher layer takes the pointer
        {"pointer-3-click-front", blue, green},
        {"pointer-4-exit-front-enter-back", yellow, pink},
        {"pointer-5-click-back", green, pink},
        {"pointer-6-exit", blue, pink},
    };
    auto rgb = [](const platform::Image& image, int x, int y) {
        auto p = image.screenPixel(x, y);
        return Rgb{p.r, p.g, p.b};
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shot);
        auto image = platform::Image::loadFile(dir / "shots" / (std::string(s.shot) + ".png"));
        ASSERT_EQ(image.width(), 1280);
        EXPECT_EQ(rgb(image, 575, 70), s.back);    // a part of CardBack that CardFront does not cover
        EXPECT_EQ(rgb(image, 705, 165), s.front);  // a part of CardFront
    }
    fs::remove_all(dir);
}

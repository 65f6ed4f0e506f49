// Two engines in one process: each runs the product's start-up on its own data folder, product
// and log, and gives what it gives when it runs alone, whether the other runs beside it, frame
// for frame, or not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Image.h"
#include "platform/storage/Folders.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using platform::testing::Harness;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo product under another name and save-file key: its settings file differs from the
// demo's byte for byte.
class OtherProduct {
public:
    OtherProduct() {
        fs::copy(Harness::sourceDir() / "content/demo", dir(), fs::copy_options::recursive);
        auto product = nlohmann::ordered_json::parse(slurp(dir() / "product.json"));
        product["name"] = "other-demo";
        product["saveFileKey"] = "0th3rK3y";
        std::ofstream(dir() / "product.json", std::ios::binary) << product.dump(2);
    }
    fs::path dir() const { return scratch_.path() / "other"; }

private:
    platform::testing::ScratchFolder scratch_;
};

// What a run of the start-up gives: the frames it took to reach the main interface, its log
// (its data folder written as <data>; the connectivity probes, which answer in any order, in
// the order of their text), its settings file, its picture and its next random draw.
struct Outcome {
    int frames = 0;
    std::vector<std::string> log;
    std::string settings;
    std::vector<platform::Rgba> picture;
    int draw = 0;
    bool operator==(const Outcome&) const = default;
};

// One engine stepping the start-up, a frame at a time.
class StartupRun {
public:
    StartupRun(fs::path product, std::uint64_t seed) : h_({.product = std::move(product), .seed = seed}) {
        h_.loadScene("Startup");
    }
    bool done() const { return done_; }
    void step() {
        if (done_) return;
        platform::Engine::Scope scope(h_.engine());
        if (h_.engine().scenes().activeSceneName() == "Interface" || h_.engine().stopped() || frames_ >= 600) {
            done_ = true;
            return;
        }
        h_.step();
        ++frames_;
    }
    Outcome outcome() {
        platform::Engine::Scope scope(h_.engine());
        Outcome o;
        o.frames = frames_;
        const std::string data = h_.dataDir().string();
        for (const auto& line : h_.log().lines()) {
            std::string text = line.text;
            for (auto at = text.find(data); at != std::string::npos; at = text.find(data))
                text.replace(at, data.size(), "<data>");
            // A refused probe's reason says how long the refusal took ("after 3 ms"): the time of
            // the machine, not of the run.
            text = std::regex_replace(text, std::regex("after [0-9]+ ms"), "after <n> ms");
            o.log.push_back(text);
        }
        std::vector<std::size_t> probes;
        for (std::size_t i = 0; i < o.log.size(); ++i)
            if (o.log[i].starts_with("Connectivity probe ")) probes.push_back(i);
        std::vector<std::string> probeLines;
        for (auto i : probes) probeLines.push_back(o.log[i]);
        std::sort(probeLines.begin(), probeLines.end());
        for (std::size_t k = 0; k < probes.size(); ++k) o.log[probes[k]] = probeLines[k];
        o.settings = slurp(platform::storage::Folders::persistentData() / "settings.sav.sav");
        o.picture = h_.capture().pixels();
        o.draw = platform::Random::instance().range(0, 1 << 30);
        return o;
    }
    const fs::path& dataDir() const { return h_.dataDir(); }
    Harness& harness() { return h_; }

private:
    Harness h_;
    int frames_ = 0;
    bool done_ = false;
};

Outcome alone(const fs::path& product, std::uint64_t seed) {
    StartupRun run(product, seed);
    while (!run.done()) run.step();
    return run.outcome();
}

}  // namespace

TEST(TwoEngines, SideBySideEachGivesWhatItGivesAlone) {
    OtherProduct other;
    const fs::path demo = Harness::sourceDir() / "content/demo";
    const Outcome demoAlone = alone(demo, 1);
    const Outcome otherAlone = alone(other.dir(), 2);
    // The two runs are told apart by what they were given.
    ASSERT_FALSE(demoAlone.settings.empty());
    ASSERT_FALSE(otherAlone.settings.empty());
    EXPECT_NE(demoAlone.settings, otherAlone.settings);
    EXPECT_NE(demoAlone.draw, otherAlone.draw);
    EXPECT_FALSE(demoAlone.picture.empty());

    StartupRun a(demo, 1);
    StartupRun b(other.dir(), 2);
    EXPECT_NE(a.dataDir(), b.dataDir());
    while (!a.done() || !b.done()) {
        a.step();
        b.step();
    }
    {
        platform::Engine::Scope scope(a.harness().engine());
        EXPECT_EQ(&platform::Engine::current(), &a.harness().engine());
        EXPECT_EQ(platform::storage::Folders::persistentData(), a.dataDir());
    }
    // The engine made last is current where no scope says otherwise.
    EXPECT_EQ(&platform::Engine::current(), &b.harness().engine());
    const Outcome demoBeside = a.outcome();
    const Outcome otherBeside = b.outcome();
    EXPECT_EQ(demoBeside.frames, demoAlone.frames);
    EXPECT_EQ(demoBeside.log, demoAlone.log);
    EXPECT_TRUE(demoBeside.settings == demoAlone.settings);
    EXPECT_TRUE(demoBeside.picture == demoAlone.picture);
    EXPECT_EQ(demoBeside.draw, demoAlone.draw);
    EXPECT_EQ(otherBeside.frames, otherAlone.frames);
    EXPECT_EQ(otherBeside.log, otherAlone.log);
    EXPECT_TRUE(otherBeside.settings == otherAlone.settings);
    EXPECT_TRUE(otherBeside.picture == otherAlone.picture);
    EXPECT_EQ(otherBeside.draw, otherAlone.draw);
}

// An engine that ends before the one made after it leaves that one current, and one made and
// ended inside another's life leaves the first current again.
TEST(TwoEngines, EndingInAnyOrderLeavesTheLiveOneCurrent) {
    auto first = std::make_unique<Harness>();
    platform::Engine* firstEngine = &first->engine();
    {
        Harness inner;
        EXPECT_EQ(&platform::Engine::current(), &inner.engine());
    }
    EXPECT_EQ(&platform::Engine::current(), firstEngine);
    auto second = std::make_unique<Harness>();
    first.reset();
    EXPECT_EQ(&platform::Engine::current(), &second->engine());
    second.reset();
    EXPECT_FALSE(platform::Engine::exists());
}

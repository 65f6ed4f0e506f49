// How scene load, a frame and teardown grow with the number of objects: 100 to 100,000 objects,
// each with a sprite renderer, a box collider and a pointer tint (the demo's clickable card),
// from a scene file of the demo product. Each size runs in a child process of its own, so its
// peak memory is its own.
//
//   load:     the scene file parsed and built, and its first frame run (the scene is active)
//   frame:    one frame of the loaded scene, the pointer resting on it
//   teardown: switching to an empty scene, which destroys every object of the loaded one
//   peak:     the child's peak resident memory over its whole run, less what it held before
//             loading
//
// Prints the scaling table, then rows for the main table: 100,000 objects loaded and torn down
// within a second each, and the time per object at 100,000 against the time per object at
// 1,000 (the baseline of a linear cost: 1× is perfectly linear).

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Ratios.h"
#include "HeadlessEngine.h"
#include "platform/core/Engine.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/resources/Product.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"
#include "app/SystemEngine.h"

namespace {

struct Result {
    double load = 0, frame = 0, teardown = 0;
    double peakMiB = 0;
};

double residentPeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// How the cards hang together: each a root of its own, all children of one parent object, or
// each the child of the one before (a chain as deep as it is long).
enum class Layout { Flat, OneParent, Chain };

// The scene file: `count` cards on a square grid over the screen, all clickable; each card's
// collider fills most of its cell, as a page of pictures would (cards that overlapped by the
// hundred would measure Box2D's pair search instead). Plain cards have no components; a chain's
// are always plain: every world position down a chain is a walk up it, which would measure that
// walk instead.
std::string sceneText(int count, Layout layout = Layout::Flat, bool plain = false) {
    std::string text = R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
    if (layout == Layout::OneParent) text += R"(, {"id": "cards", "name": "Cards"})";
    text.reserve(static_cast<std::size_t>(count) * 220);
    int side = 1;
    while (side * side < count) ++side;
    const double cell = 10.0 / side;
    for (int i = 0; i < count; ++i) {
        char object[480];
        if (layout == Layout::Chain || plain) {
            if (layout != Layout::Chain || i == 0) std::snprintf(object, sizeof object, R"(, {"id": "c%d", "name": "card%d"})", i, i);
            else std::snprintf(object, sizeof object, R"(, {"id": "c%d", "name": "card%d", "parent": "#c%d"})", i, i, i - 1);
            text += object;
            continue;
        }
        const char* parent = layout == Layout::OneParent ? R"("parent": "#cards", )" : "";
        std::snprintf(object, sizeof object,
                      R"(, {"name": "card%d", %s"position": [%.4f, %.4f, 0], "components": [)"
                      R"({"type": "SpriteRenderer", "sprite": "interface/cloud", "sortingLayer": "layer1", "sortingOrder": %d}, )"
                      R"({"type": "BoxCollider2D", "size": [%.4f, %.4f]}, {"type": "MouseEventTint"}]})",
                      i, parent, -5 + cell * (i % side + 0.5), -5 + cell * (i / side + 0.5), i % 7, cell * 0.8, cell * 0.8);
        text += object;
    }
    return text + "]}";
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A headless engine on the demo product, stepping fixed frames; the display draws nothing
// (the sprite benchmark measures drawing).
struct Headless {
    std::unique_ptr<platform::Engine> engine;
    Headless() {
        // The scene names the system's component types (the pointer tint), as the program's do.
        auto options = systemEngineOptions();
        options.waitForAsyncLoads = true;
        const char* source = std::getenv("MAGAZINE_SOURCE_DIR");
        options.product = platform::Product::load(std::filesystem::path(source ? source : ".") / "content/demo");
        engine = makeHeadlessEngine(options);
    }
    void loadSceneText(const std::string& name, const std::string& json) {
        auto description = platform::parseSceneText(json, "scenes/" + name + ".json", engine->scenes().product().get());
        engine->scenes().loadDescription(name, description);
        engine->runFrame();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine->runFrame();
    }
};

Result measure(int count, Layout layout = Layout::Flat, bool plain = false) {
    Result r;
    Headless h;
    std::string text = sceneText(count, layout, plain);
    h.loadSceneText("Empty", R"({"objects": []})");
    const double before = residentPeakMiB();
    auto start = std::chrono::steady_clock::now();
    h.loadSceneText("Cards", text);
    r.load = seconds(start);
    h.step(2);
    const int frames = std::max(3, 20'000 / count);
    start = std::chrono::steady_clock::now();
    h.step(frames);
    r.frame = seconds(start) / frames;
    start = std::chrono::steady_clock::now();
    h.loadSceneText("Empty", R"({"objects": []})");
    r.teardown = seconds(start);
    r.peakMiB = residentPeakMiB() - before;
    return r;
}

// One measurement in a child process; false when the child failed.
bool measureInChild(int count, Result& out, Layout layout = Layout::Flat, bool plain = false) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Result r = measure(count, layout, plain);
        bool ok = write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    bool ok = read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Teardown of the same objects hung together in other ways, against the same objects each a
// root of its own (the flat case, measured alongside in this run): leaving a parent must cost no
// more than leaving the scene.
int teardownShapes(int repetitions) {
    struct Shape {
        const char* name;
        int count;
        Layout layout;
        bool plain;
    };
    const Shape shapes[] = {{"100,000 cards under one parent", 100'000, Layout::OneParent, false},
                            {"a chain of 10,000 plain objects", 10'000, Layout::Chain, true}};
    for (const Shape& shape : shapes) {
        std::vector<double> shaped, flat;
        for (int i = 0; i < repetitions; ++i) {
            std::cerr << "scene scaling: teardown of " << shape.name << ", run " << i + 1 << " of " << repetitions << std::endl;
            Result a, b;
            if (!measureInChild(shape.count, a, shape.layout, shape.plain) ||
                !measureInChild(shape.count, b, Layout::Flat, shape.plain)) {
                std::cerr << "scene scaling: a teardown run of " << shape.name << " failed" << std::endl;
                return 1;
            }
            shaped.push_back(a.teardown);
            flat.push_back(b.teardown);
        }
        auto s = bench::Spread::of(shaped), f = bench::Spread::of(flat);
        double ratio = s.min / f.min;
        bench::printRow(std::string("scene teardown, ") + shape.name + " / the same objects without a parent", s.text(),
                        f.text(), bench::number(ratio) + "×", "≤ 1.3×", ratio <= 1.3);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int repetitions = 5;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--repetitions=", 0) == 0) repetitions = std::max(1, std::stoi(argv[i] + 14));
    std::vector<int> sizes = {100, 1'000, 10'000, 100'000};
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--only=", 0) == 0) sizes = {std::stoi(argv[i] + 7)};
    struct Row {
        int count;
        bench::Spread load, frame, teardown, peak;
    };
    std::vector<Row> rows;
    for (int count : sizes) {
        std::vector<double> load, frame, teardown, peak;
        for (int i = 0; i < repetitions; ++i) {
            std::cerr << "scene scaling: " << count << " objects, run " << i + 1 << " of " << repetitions << std::endl;
            Result r;
            if (!measureInChild(count, r)) {
                std::cerr << "scene scaling: the run with " << count << " objects failed" << std::endl;
                return 1;
            }
            load.push_back(r.load);
            frame.push_back(r.frame);
            teardown.push_back(r.teardown);
            peak.push_back(r.peakMiB);
        }
        rows.push_back({count, bench::Spread::of(load), bench::Spread::of(frame), bench::Spread::of(teardown), bench::Spread::of(peak)});
    }
    std::cout << "\n| objects | load | frame | teardown | peak memory |\n|---|---|---|---|---|\n";
    for (const Row& r : rows)
        std::cout << "| " << r.count << " | " << r.load.text() << " | " << r.frame.text() << " | " << r.teardown.text() << " | "
                  << bench::number(r.peak.median, "%.1f") << " MiB |\n";
    std::cout << "\n(min / median of " << repetitions << " runs; peak memory: median)\n\n";

    if (rows.size() < 4) return 0;
    const Row& small = rows[1];
    const Row& large = rows[3];
    auto perObject = [](double seconds, int count) { return seconds / count; };
    double loadRatio = perObject(large.load.min, large.count) / perObject(small.load.min, small.count);
    double teardownRatio = perObject(large.teardown.min, large.count) / perObject(small.teardown.min, small.count);
    bench::printRow("scene load, 100,000 objects / 100 × load of 1,000", large.load.text(), small.load.text() + " (1,000)",
                    bench::number(loadRatio) + "×", "≤ 1 s", large.load.min <= 1.0);
    bench::printRow("scene teardown, 100,000 objects / 100 × teardown of 1,000", large.teardown.text(),
                    small.teardown.text() + " (1,000)", bench::number(teardownRatio) + "×", "≤ 1 s", large.teardown.min <= 1.0);
    return teardownShapes(repetitions);
}

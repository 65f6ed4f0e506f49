// The interface's part of a frame with 200 controls on two screen canvases (100 buttons each,
// an image and a label apiece), the pointer moving over them, against a bare loop of the same
// rectangle tests: the 200 control rectangles, precomputed, tested from the top down for the
// point, as a program with no interface layer would find what lies under the pointer.
//
// The measured side is the whole UI phase: the shown canvases in order, the hit test through
// the elements' anchored rectangles, enter/exit delivery, keyboard handling and the state look
// of every control. The layout is kept between frames; a second row moves one button every
// frame, so that the layout is worked out again each time (what a frame with a change pays).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Ratios.h"
#include "HeadlessEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kPerCanvas = 100;

struct Scene {
    std::unique_ptr<platform::Engine> engine;
    std::vector<platform::Rect> rects;  // in screen pixels, for the baseline

    Scene() {
        engine = makeHeadlessEngine();
        for (int c = 0; c < 2; ++c) {
            auto& canvasObject = platform::SceneObject::create("Canvas" + std::to_string(c));
            auto& canvas = canvasObject.addComponent<platform::ui::Canvas>();
            canvas.referenceResolution = {1920, 1080};
            canvas.canvasOrder = c;
            for (int i = 0; i < kPerCanvas; ++i) {
                auto& o = platform::SceneObject::create("Button");
                o.transform().setParent(&canvasObject.transform());
                auto& r = o.addComponent<platform::ui::RectTransform>();
                r.setAnchors({0, 0}, {0, 0});
                r.setSizeDelta({150, 80});
                // Ten columns and ten rows per canvas; the second canvas is offset by half a button.
                r.setAnchoredPosition({100.0f + 180.0f * static_cast<float>(i % 10) + 90.0f * static_cast<float>(c),
                                       80.0f + 100.0f * static_cast<float>(i / 10) + 40.0f * static_cast<float>(c)});
                o.addComponent<platform::ui::Image>();
                o.addComponent<platform::ui::Button>();
                auto& label = platform::SceneObject::create("Label");
                label.transform().setParent(&o.transform());
                auto& lr = label.addComponent<platform::ui::RectTransform>();
                lr.setAnchors({0, 0}, {1, 1});
                lr.setSizeDelta({0, 0});
                label.addComponent<platform::ui::Text>().text = "Buton";
                rects.push_back(r.rect());
            }
        }
        engine->runFrame();
    }
};

// The pointer walks a fixed path over the controls, a new place every call.
platform::Vec2 pointerAt(long long step) {
    return {static_cast<float>(37 + (step * 53) % 1840), static_cast<float>(29 + (step * 31) % 1020)};
}

void UiPhase(benchmark::State& state) {
    Scene scene;
    auto& ui = platform::ui::UiSystem::get();
    long long step = 0, hits = 0;
    for (auto _ : state) {
        platform::Input::movePointer(pointerAt(step++));
        platform::Input::beginFrame();
        ui.uiEvents();
        hits += ui.hovered() != nullptr;
    }
    benchmark::DoNotOptimize(hits);
}

void UiPhaseOneButtonMoving(benchmark::State& state) {
    Scene scene;
    auto& ui = platform::ui::UiSystem::get();
    auto* moving = platform::findObjectByName("Button")->getComponent<platform::ui::RectTransform>();
    const platform::Vec2 home = moving->anchoredPosition();
    long long step = 0, hits = 0;
    for (auto _ : state) {
        moving->setAnchoredPosition({home.x + static_cast<float>(step % 2), home.y});
        platform::Input::movePointer(pointerAt(step++));
        platform::Input::beginFrame();
        ui.uiEvents();
        hits += ui.hovered() != nullptr;
    }
    benchmark::DoNotOptimize(hits);
}

void BareRectangleLoop(benchmark::State& state) {
    Scene scene;
    const auto rects = scene.rects;
    long long step = 0, hits = 0;
    for (auto _ : state) {
        const platform::Vec2 p = pointerAt(step++);
        int found = -1;
        for (int i = static_cast<int>(rects.size()) - 1; i >= 0; --i) {
            const auto& r = rects[static_cast<std::size_t>(i)];
            if (p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height) {
                found = i;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
        hits += found >= 0;
    }
    benchmark::DoNotOptimize(hits);
}

}  // namespace

BENCHMARK(UiPhase)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiPhaseOneButtonMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRectangleLoop)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                // 100×: 10 µs against a quiet machine's bare loop of about 0.1 µs.
                                {{"UI phase, 200 controls on two canvases / bare loop of the same rectangle tests",
                                  "UiPhase", "BareRectangleLoop", 100},
                                 {"UI phase, 200 controls, one moving each frame (the layout worked out again) / the same bare loop",
                                  "UiPhaseOneButtonMoving", "BareRectangleLoop"}});
}

#pragma once
// The demo's home screen, reached through its real start-up, with every program start recorded
// instead of made, and helpers to press what a child would press.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface/MainInterface.h"
#include "navigation/NavigationEventSystem.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/SceneObject.h"
#include "platform/device/CommandLine.h"
#include "platform/device/Processes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "support/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace interface_test {

// The object of that name, shown or hidden.
inline platform::SceneObject& object(const std::string& name) {
    for (platform::SceneObject* o : platform::Engine::current().objects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object " + name);
}

template <class T>
T& component(const std::string& name) {
    T* c = object(name).getComponent<T>();
    if (!c) throw std::runtime_error(name + " has no such component");
    return *c;
}

// The demo's "Interface" scene file, changed by `edit` (a JSON object of the file).
inline std::string interfaceScene(const std::function<void(nlohmann::ordered_json&)>& edit) {
    std::ifstream in(platform::testing::Harness::sourceDir() / "content/demo/scenes/Interface.json");
    std::stringstream text;
    text << in.rdbuf();
    auto scene = nlohmann::ordered_json::parse(text.str());
    edit(scene);
    return scene.dump();
}

struct Home {
    platform::testing::Harness h;
    std::vector<std::vector<std::string>> started;
    std::vector<NavigationParamsPtr> navigations;

    // `extraScenes`: folders of scenes the demo is given beside its own; `commandLine`: the
    // program's arguments for this run (an author's run: {"magazine", "--debug"}); `device`:
    // the kind the run runs as (none: the build's own).
    explicit Home(std::vector<std::filesystem::path> extraScenes = {}, std::vector<std::string> commandLine = {},
                  std::optional<platform::DeviceKind> device = {})
        : h({.product = "content/demo", .standardDirs = std::move(extraScenes), .device = device}) {
        if (!commandLine.empty()) platform::CommandLine::set(std::move(commandLine));
        platform::Processes::setStarter([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
        h.loadScene("Startup");
        passTheIntro();
        reachInterface();
    }
    // The first visit plays the intro: skipped with the video screen's skip button, as a child would.
    void passTheIntro() {
        auto& scenes = h.engine().scenes();
        EXPECT_TRUE(h.stepUntil([&] { return scenes.activeSceneName() == "VideoPlayer" && !scenes.loadPending(); }, 600));
        h.advance(1.0);
        click("SkipButton");
    }
    void reachInterface() {
        auto& scenes = h.engine().scenes();
        EXPECT_TRUE(h.stepUntil([&] { return scenes.activeSceneName() == "Interface" && !scenes.loadPending(); }, 600));
        h.advance(1.5);  // the loading screen has faded out
        NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [this](const NavigationParamsPtr& p) { navigations.push_back(p); });
    }
    MainInterface& main() { return component<MainInterface>("MainInterface"); }
    VetraUtils::Data::ISettings& settings() { return *VetraUtils::Data::SettingsFactory::Settings(); }

    // Presses and releases over the middle of what the object shows on the screen.
    void click(const std::string& name) {
        auto& o = object(name);
        platform::Vec2 at;
        if (auto* rect = o.getComponent<platform::ui::RectTransform>()) {
            platform::Rect r = rect->rect();
            at = rect->canvas()->canvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
        } else {
            platform::Vec3 s = platform::Camera::main()->worldToScreenPoint(o.getComponent<platform::Renderer>()->bounds().center);
            at = {s.x, s.y};
        }
        h.click(at.x, at.y);
    }
    void key(platform::KeyCode k) {
        platform::Input::pressKey(k);
        h.step();
        platform::Input::releaseKey(k);
        h.step();
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
};

}  // namespace interface_test

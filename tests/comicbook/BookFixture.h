#pragma once
// Comic books written for a test: a scripted action whose length and sanity answer the test
// chooses, and a builder of whole books in the scene-file format.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "comicbook/ComicBookAction.h"
#include "comicbook/ComicBookScene.h"
#include "comicbook/ComicBookSlide.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "support/Harness.h"

namespace comic_test {

// Completes `length` seconds after it starts (0: inside DoAction, which a sound action must never
// do; negative: never), or at the end of its starting frame with `endOfFrame`. ForceFinish ends
// a running one with completion, as a killed tween does.
class ScriptedAction : public ComicBook::ComicBookAction {
    PLATFORM_COMPONENT(ScriptedAction)
public:
    float length = 1;
    bool endOfFrame = false;
    std::string answer = "ACTION_IS_SANE";

    int started = 0;
    int forceFinished = 0;
    bool running = false;

    float DoAction() override {
        ++started;
        if (endOfFrame) {
            running = true;
            startRoutine(endFrame(this));
        } else if (length == 0) {
            DispatchComplete();
        } else if (length > 0) {
            running = true;
            call_ = invoke([this] { end(); }, length);
        } else {
            running = true;
        }
        return length;
    }
    std::string SanityCheck() override { return answer; }
    void ForceFinish() override {
        ++forceFinished;
        if (running) end();
    }

    template <class F>
    static void describeFields(F& f) {
        ComicBookAction::describeFields(f);
        f.field("length", &ScriptedAction::length);
        f.field("endOfFrame", &ScriptedAction::endOfFrame);
        f.field("answer", &ScriptedAction::answer);
    }

private:
    static platform::Routine endFrame(ScriptedAction* self) {
        co_yield platform::waitEndOfFrame();
        if (self->running) self->end();
    }
    void end() {
        running = false;
        cancelInvoke(call_);
        DispatchComplete();
    }
    platform::InvokeHandle call_;
};

// One action of a book: its object's name, skip group, whether the slide waits for it, length.
struct Step {
    std::string name;
    int group = 0;
    bool wait = true;
    float length = 1;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
};

// A book of slides of scripted actions, with a camera; `scene` adds members to ComicBookScene.
inline nlohmann::ordered_json book(const std::vector<std::vector<Step>>& slides,
                                   nlohmann::ordered_json scene = nlohmann::ordered_json::object()) {
    using J = nlohmann::ordered_json;
    J objects = J::array();
    objects.push_back({{"id", "camera"},
                       {"name", "Main Camera"},
                       {"position", {0, 0, -10}},
                       {"components", {{{"type", "Camera"}, {"orthographicSize", 5.4}}}}});
    J slideRefs = J::array();
    for (std::size_t s = 0; s < slides.size(); ++s) {
        const std::string id = "slide" + std::to_string(s + 1);
        J actionRefs = J::array();
        for (const Step& step : slides[s]) {
            J action = {{"type", "ScriptedAction"},
                        {"ActionTag", step.name + " tag"},
                        {"SkipGroup", step.group},
                        {"WaitToFinishBeforeNextAction", step.wait},
                        {"length", step.length}};
            for (auto it = step.extra.begin(); it != step.extra.end(); ++it) action[it.key()] = it.value();
            objects.push_back({{"id", step.name}, {"name", step.name}, {"parent", id}, {"components", {action}}});
            actionRefs.push_back("#" + step.name);
        }
        objects.push_back({{"id", id},
                           {"name", "Slide" + std::to_string(s + 1)},
                           {"components", {{{"type", "ComicBookSlide"}, {"actions", actionRefs}}}}});
        slideRefs.push_back("#" + id);
    }
    scene["type"] = "ComicBookScene";
    scene["allSlides"] = slideRefs;
    objects.push_back({{"id", "book"}, {"name", "ComicBook"}, {"components", {scene}}});
    return {{"objects", objects}};
}

// The running engine's scripted action on the object of that name.
inline ScriptedAction& action(const std::string& name) {
    for (platform::SceneObject* o : platform::Engine::current().objects())
        if (o->name() == name)
            if (auto* a = o->getComponent<ScriptedAction>()) return *a;
    throw std::runtime_error("no action " + name);
}

inline ComicBook::ComicBookScene& scene() {
    auto* s = platform::findObjectOfType<ComicBook::ComicBookScene>();
    if (!s) throw std::runtime_error("no comic book");
    return *s;
}

// A harness on the demo product that knows the scripted action.
struct Book {
    platform::testing::Harness h{{.product = "content/demo"}};
    Book() { platform::TypeRegistry::instance().add<ScriptedAction>(); }
    void load(const nlohmann::ordered_json& json) { h.loadSceneText("TestBook", json.dump()); }
    // A click in the middle of the screen, away from any close button.
    void click() { h.click(960, 540); }
};

}  // namespace comic_test

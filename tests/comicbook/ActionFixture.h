#pragma once
// One comic-book action at a time, outside a slide: the action is read from a scene file beside
// a target object ("Target", with a sprite renderer), so every test also reads the action's
// authored fields; the test then calls Init, DoAction, ForceFinish and SanityCheck itself, as a
// slide does, and steps the frames.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"

namespace action_test {

using J = nlohmann::ordered_json;

struct Stage {
    platform::testing::Harness h{{.product = "content/demo"}};

    // Builds a scene of a red target sprite at the origin and the action `fields` (with "type"),
    // on an object "Action"; `more` adds objects. Returns the action.
    template <class A>
    A& load(J fields, J more = J::array()) {
        J objects = J::array();
        objects.push_back({{"id", "camera"}, {"name", "Main Camera"}, {"position", {0, 0, -10}},
                           {"components", {{{"type", "Camera"}, {"orthographicSize", 5.4}}}}});
        objects.push_back({{"id", "target"}, {"name", "Target"},
                           {"components", {{{"type", "SpriteRenderer"}, {"sprite", "interface/star"},
                                            {"color", {1, 0, 0, 1}}}}}});
        for (auto& o : more) objects.push_back(o);
        objects.push_back({{"id", "action"}, {"name", "Action"}, {"components", {fields}}});
        h.loadSceneText("ActionTest", J{{"objects", objects}}.dump());
        return *named("Action").getComponent<A>();
    }

    platform::SceneObject& named(const std::string& name) {
        for (platform::SceneObject* o : platform::Engine::current().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    platform::SceneObject& target() { return named("Target"); }

    // Steps until the action is complete; the game seconds that took (negative: it did not
    // complete within `limit` seconds).
    template <class A>
    double secondsUntilComplete(const A& a, double limit) {
        const int frames = static_cast<int>(std::ceil(limit / h.frameDelta()));
        for (int i = 1; i <= frames; ++i) {
            h.step();
            if (a.isComplete) return i * h.frameDelta();
        }
        return -1;
    }
};

}  // namespace action_test

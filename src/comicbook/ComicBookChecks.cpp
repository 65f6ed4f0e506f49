#include "comicbook/ComicBookChecks.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "comicbook/ComicBookJumper.h"
#include "comicbook/ComicBookScene.h"
#include "comicbook/ComicBookSlide.h"
#include "comicbook/actions/QuestionAction.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDescription.h"
#include "platform/scene/SceneManager.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

namespace {

using ComicBook::ComicBookAction;
using ComicBook::ComicBookScene;
using ComicBook::ComicBookSlide;

// The object's label as the checker writes it: its id, else its name, else its place.
std::string labelOf(const platform::ObjectDescription& o, std::size_t index) {
    if (!o.id.empty()) return o.id;
    if (!o.name.empty()) return o.name;
    return "#" + std::to_string(index);
}

// The scene name of "scenes/<name>.json"; empty for any other file.
std::string sceneNameOf(const std::string& file) {
    const std::string prefix = "scenes/", suffix = ".json";
    // The size test demands at least one character of name, so "scenes/.json" (12 characters, the
    // length of prefix plus suffix) is refused. It also keeps the subtraction in the suffix
    // comparison from wrapping below zero.
    if (file.size() <= prefix.size() + suffix.size() || file.rfind(prefix, 0) != 0 ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    // For "scenes/book1.json" this takes 17 - 7 - 5 = 5 characters from position 7: "book1".
    return file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
}

// The field paths of the components of one type in one file, per object label, in order.
std::map<std::string, std::vector<std::string>> fieldsOf(const ContentChecker& checker, const std::string& type,
                                                         const std::string& file) {
    std::map<std::string, std::vector<std::string>> fields;
    for (const CheckedComponent& c : checker.componentsOfType(type))
        if (c.file == file) fields[c.object].push_back(c.field);
    return fields;
}

// Gives the path of the n-th component of a type on one object, relying on built components having
// the order of the authored ones. When the lists do not match up it falls back to a path such as
// "components[?].ComicBookSlide", so the problem is still reported. An unknown label gains an
// empty list in the map, which is why the map is not const.
std::string fieldAt(std::map<std::string, std::vector<std::string>>& fields, const std::string& label, std::size_t n,
                    const char* type) {
    auto& list = fields[label];
    return n < list.size() ? list[n] : std::string("components[?].") + type;
}

// Builds one comic-book scene and reports what its books and slides would log at the start.
void checkBuiltBook(ContentChecker& checker, ContentReport& report, const std::string& file,
                    const platform::SceneDescription& description) {
    // The objects are made in the running engine and destroyed again; no frame runs, so no
    // component starts. (The engine owns the component types the description was read with.)
    if (!platform::Engine::exists()) {
        report.warning(file, "", "", "the comic book's actions were not asked: the check runs without an engine");
        return;
    }
    std::vector<platform::SceneObject*> objects;
    try {
        objects = platform::buildDescription(description);
    } catch (const std::exception& e) {
        report.error(file, "", "", std::string("the comic book could not be built to check its actions: ") + e.what());
        return;
    }
    // Built objects and descriptions are paired by position, and the double bound stops at the
    // shorter list.
    std::map<const platform::SceneObject*, std::string> labels;
    for (std::size_t i = 0; i < objects.size() && i < description.objects.size(); ++i)
        labels[objects[i]] = labelOf(description.objects[i], i);
    auto label = [&](const platform::SceneObject& o) {
        auto it = labels.find(&o);
        return it == labels.end() ? o.name() : it->second;
    };

    auto bookFields = fieldsOf(checker, "ComicBookScene", file);
    auto slideFields = fieldsOf(checker, "ComicBookSlide", file);
    // This pass must finish before the next one starts: a jumper or a book may stand later in the
    // file than the slide or book whose check depends on it.
    bool hasJumper = false;
    std::set<const ComicBookSlide*> listedSlides;
    for (platform::SceneObject* o : objects) {
        if (o->getComponent<ComicBook::ComicBookJumper>()) hasJumper = true;
        for (ComicBookScene* book : o->getComponents<ComicBookScene>())
            for (auto& slide : book->allSlides) listedSlides.insert(slide.get());
    }

    // Where each action was first listed, to find one listed twice.
    std::map<const ComicBookAction*, std::string> firstListed;
    for (platform::SceneObject* o : objects) {
        const std::string object = label(*o);
        std::size_t n = 0;
        for (ComicBookScene* book : o->getComponents<ComicBookScene>()) {
            const std::string field = fieldAt(bookFields, object, n++, "ComicBookScene");
            if (book->nextScene.empty() && !hasJumper)
                report.warning(file, object, field + ".nextScene",
                               "empty, and the scene has no ComicBookJumper: the end of the book goes nowhere");
        }
        // Counting starts again because bookFields and slideFields each number the components of
        // their own type only.
        n = 0;
        for (ComicBookSlide* slide : o->getComponents<ComicBookSlide>()) {
            const std::string field = fieldAt(slideFields, object, n++, "ComicBookSlide");
            if (!listedSlides.count(slide))
                report.warning(file, object, field, "not in any ComicBookScene's allSlides: it never plays");
            if (slide->actions.empty()) {
                report.error(file, object, field + ".actions", "a slide holds at least one action");
                continue;
            }
            for (const ComicBookSlide::Problem& p : slide->findProblems())
                report.error(file, object, field + ".actions[" + std::to_string(p.index) + "]",
                             p.message + (p.tag.empty() ? "" : " (tag '" + p.tag + "')"));
            // Starts from the list itself, apart from the problems the slide finds, so an action
            // with a problem above can also be reported here. Empty entries are passed over.
            for (std::size_t i = 0; i < slide->actions.size(); ++i) {
                const ComicBookAction* a = slide->actions[i].get();
                if (!a) continue;
                const std::string at = field + ".actions[" + std::to_string(i) + "]";
                // emplace leaves an existing entry alone, so first keeps pointing at the earliest
                // place and fresh is false for a repeat. The map spans all slides of the scene, so
                // a repeat in another slide is found as well.
                auto [first, fresh] = firstListed.emplace(a, object + " " + at);
                if (!fresh)
                    report.error(file, object, at,
                                 a->sceneObject().name() + " is listed already (" + first->second +
                                     "): an action plays once");
                // -1 is the field's default and counts as not authored. An Index of 3 on the
                // second action (i = 1) gives a warning.
                if (a->Index != -1 && a->Index != static_cast<std::int32_t>(i))
                    report.warning(file, object, at,
                                   "Index " + std::to_string(a->Index) + " is not the action's place " +
                                       std::to_string(i) + "; the slide uses its place");
                // Group -1 skips nothing, so it cannot clash. A question and a sound both in group
                // 2 do, wherever they stand in the slide; the break keeps it to one warning per
                // question.
                if (dynamic_cast<const ComicBook::Actions::QuestionAction*>(a) && a->SkipGroup() != -1)
                    for (std::size_t k = 0; k < slide->actions.size(); ++k)
                        if (k != i && slide->actions[k] && slide->actions[k]->SkipGroup() == a->SkipGroup()) {
                            report.warning(file, object, at,
                                           "the question shares skip group " + std::to_string(a->SkipGroup()) +
                                               " with other actions: a click that skips them stops at the question");
                            break;
                        }
            }
        }
    }
    // Only objects without a parent are destroyed directly, which relies on a root taking its
    // children with it. Runs last, because the maps and sets above hold raw pointers to these
    // objects and their components.
    for (std::size_t i = 0; i < objects.size() && i < description.objects.size(); ++i)
            if (description.objects[i].parent < 0) platform::destroyImmediate(*objects[i]);
}

}  // namespace

void ComicBook::ComicBookScene::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    auto debug = c.json->find("activateDebugMode");
    if (debug != c.json->end() && debug->is_boolean() && debug->get<bool>())
        report.error(c.file, c.object, c.field + ".activateDebugMode", "Should not use debug mode outside of editor!");
    auto next = c.json->find("nextScene");
    if (next != c.json->end() && next->is_string() && !next->get<std::string>().empty() &&
        !checker.hasScene(next->get<std::string>()))
        report.error(c.file, c.object, c.field + ".nextScene",
                     "no scene \"" + next->get<std::string>() + "\" in the product");
    auto slides = c.json->find("allSlides");
    if (slides == c.json->end() || !slides->is_array() || slides->empty())
        report.error(c.file, c.object, c.field + ".allSlides", "a comic book needs at least one slide");
}

void addComicBookChecks(ContentChecker& checker) {
    checker.addProductCheck([](ContentChecker& checker, ContentReport& report) {
        std::set<std::string> files;
        for (const CheckedComponent& c : checker.componentsOfType("ComicBookScene")) files.insert(c.file);
        for (const std::string& file : files) {
            const std::string name = sceneNameOf(file);
            if (name.empty()) continue;
            if (auto description = checker.scene(name)) checkBuiltBook(checker, report, file, *description);
        }
    });
}

#include "app/ProductChecks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "comicbook/ComicBookChecks.h"
#include "interface/InterfaceChecks.h"
#include "magazine/MagazineChecks.h"
#include "sound/SoundChecks.h"
#include "minigames/GameChecks.h"
#include "minigames/listen/ListenAndChooseChecks.h"
#include "minigames/listenfind/ListenAndFindChecks.h"
#include "minigames/twochoice/TwoChoiceChecks.h"
#include "minigames/askandpick/AskAndPickChecks.h"
#include "minigames/presented/PresentedAnswerChecks.h"
#include "toolkit/ToolkitChecks.h"
#include "video/DownloadChecks.h"
#include "video/VideoChecks.h"
#include "platform/device/PlatformProfile.h"

namespace app {

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

namespace {

const char* kProductFile = "product.json";

// The largest window side the program opens: beyond any display made so far, small enough that
// a picture of that size fits in memory.
constexpr int kMaxWindowSide = 16384;

std::string list(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

std::string hint(const std::string& name, const std::vector<std::string>& known) {
    std::string nearest = platform::nearestName(name, known);
    return nearest.empty() ? std::string() : " (did you mean \"" + nearest + "\"?)";
}

// The same, inside parentheses that say more.
std::string inlineHint(const std::string& name, const std::vector<std::string>& known) {
    std::string nearest = platform::nearestName(name, known);
    return nearest.empty() ? std::string() : "; did you mean \"" + nearest + "\"?";
}

// The standard sound layers the sound manager makes.
const std::vector<std::string> kSoundLayers = {"BACKGROUND", "SFX", "VOICE"};

std::string missingScene(const ContentChecker& checker, const std::string& name) {
    return "no scene \"" + name + "\" (looked for scenes/" + name + ".json" +
           inlineHint(name, checker.sceneNames()) + ")";
}

}  // namespace

const std::vector<BoundScene>& boundScenes() {
    static const std::vector<BoundScene> scenes = {
        {"Interface", "GlobalInit, when the start-up is done; the navigator, for the main interface", true},
        {"PrivacyPolicy", "GlobalInit, while the privacy policy has not been accepted", false},
        {"VideoPlayer", "GlobalInit, for the logo movie; the navigator, for every movie request", false},
        {"Interface_Capitol", "the navigator, for the chapter screen (chapter buttons, leaving a game)", false},
        {"DifficultySelector", "the navigator, before a chapter entry of subtype GAME_DIFICULTY", false},
        {"GameOutro", "the end of every game (its outro, which opens the scene the game names)", false},
        {"Outro", "the end of a game scored with stars (its star score)", false},
        {"Intro1", "CustomIntroLoader, on first use", false},
    };
    return scenes;
}

const std::vector<std::string>& productMembers() {
    static const std::vector<std::string> members = {"name",
                                                     "title",
                                                     "firstScene",
                                                     "referenceResolution",
                                                     "pixelsPerUnit",
                                                     "windowWidth",
                                                     "windowHeight",
                                                     "sortingLayers",
                                                     "qualityLevels",
                                                     "saveFileKey",
                                                     "servicesTimeoutSeconds",
                                                     "network",
                                                     "siteUrl",
                                                     "supportUrl",
                                                     "siblingProduct",
                                                     "siblingProductArgument",
                                                     "platform"};
    return members;
}

namespace {

// What is wrong with a window side of product.json, or nothing.
std::string sideFault(const platform::Product& product, const char* key) {
    auto it = product.settings().find(key);
    if (it == product.settings().end()) return {};
    if (!it->is_number()) return "expected a whole number of pixels, found " + it->dump();
    double v = it->get<double>();
    if (!std::isfinite(v) || v != std::floor(v) || v < 1 || v > kMaxWindowSide)
        return it->dump() + " is not a window size (a whole number from 1 to " +
               std::to_string(kMaxWindowSide) + ")";
    return {};
}

const char* const kWindowSides[] = {"windowWidth", "windowHeight"};

// The members of product.json's "network" object and what each holds.
enum class NetKind { Text, Seconds, TextList };
const std::vector<std::pair<std::string, NetKind>> kNetworkMembers = {
    {"versionServerHost", NetKind::Text},          {"connectivityProbeHosts", NetKind::TextList},
    {"connectivityDeadlineSeconds", NetKind::Seconds}, {"publisherSiteHost", NetKind::Text},
    {"loggingApiHost", NetKind::Text},             {"loggingKey", NetKind::Text},
    {"loggingIV", NetKind::Text},                  {"loggingSignatureSecret", NetKind::Text},
    {"connectTimeoutSeconds", NetKind::Seconds},   {"noByteTimeoutSeconds", NetKind::Seconds},
    {"trustedAuthorityFile", NetKind::Text}};

// A member of "network" of the wrong kind would be read as its default without a word.
void checkNetworkMember(const platform::Product& product, ContentReport& report) {
    auto it = product.settings().find("network");
    if (it == product.settings().end()) return;
    if (!it->is_object()) {
        report.error(kProductFile, "", "network", "expected an object, found " + it->dump());
        return;
    }
    std::vector<std::string> names;
    for (auto& [name, kind] : kNetworkMembers) names.push_back(name);
    for (auto m = it->begin(); m != it->end(); ++m) {
        const std::string field = "network." + m.key();
        auto known = std::find_if(kNetworkMembers.begin(), kNetworkMembers.end(),
                                  [&](auto& entry) { return entry.first == m.key(); });
        if (known == kNetworkMembers.end()) {
            report.warning(kProductFile, "", field,
                           "unknown member, ignored" + hint(m.key(), names) + "; the members are " + list(names));
            continue;
        }
        const Json& v = m.value();
        bool ok = known->second == NetKind::Text      ? v.is_string()
                  : known->second == NetKind::Seconds ? v.is_number() && std::isfinite(v.get<double>()) &&
                                                            v.get<double>() > 0
                                                      : v.is_array() && std::all_of(v.begin(), v.end(), [](auto& e) {
                                                            return e.is_string();
                                                        });
        if (!ok)
            report.error(kProductFile, "", field,
                         std::string(known->second == NetKind::Text      ? "expected a text"
                                     : known->second == NetKind::Seconds ? "expected a number of seconds above 0"
                                                                         : "expected a list of texts") +
                             ", found " + v.dump());
    }
}

}  // namespace

WindowSize windowSize(const platform::Product& product) {
    for (const char* key : kWindowSides)
        if (auto fault = sideFault(product, key); !fault.empty())
            throw std::runtime_error(std::string(kProductFile) + ": member \"" + key + "\": " + fault);
    return {static_cast<int>(product.number("windowWidth", 1280)),
            static_cast<int>(product.number("windowHeight", 720))};
}

void checkProductFile(const platform::Product& product, const std::vector<std::string>& scenes,
                      ContentReport& report) {
    const auto& known = productMembers();
    for (auto it = product.settings().begin(); it != product.settings().end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            report.warning(
                kProductFile, "", it.key(),
                "unknown member, ignored" + hint(it.key(), known) + "; the members are " + list(known));
    for (const char* key : kWindowSides)
        if (auto fault = sideFault(product, key); !fault.empty()) report.error(kProductFile, "", key, fault);
    checkNetworkMember(product, report);
    if (auto it = product.settings().find("platform"); it != product.settings().end() &&
                                                        !(it->is_string() && platform::PlatformProfile::parse(it->get<std::string>())))
        report.error(kProductFile, "", "platform", "expected \"desktop\" or \"mobile\"");
    const std::string& first = product.firstScene();
    if (!std::binary_search(scenes.begin(), scenes.end(), first))
        report.error(kProductFile, "", "firstScene",
                     "no scene \"" + first + "\" (looked for scenes/" + first + ".json" +
                         inlineHint(first, scenes) + "; the product's scenes: " + list(scenes) + ")");
}

void addSystemChecks(ContentChecker& checker) {
    addComicBookChecks(checker);
    addInterfaceChecks(checker);
    addMagazineChecks(checker);
    addSoundChecks(checker);
    addGameChecks(checker);
    addListenAndChooseChecks(checker);
    addTwoChoiceChecks(checker);
    addListenAndFindChecks(checker);
    addAskAndPickChecks(checker);
    addPresentedAnswerChecks(checker);
    addToolkitChecks(checker);
    addDownloadChecks(checker);
    addVideoChecks(checker);

    // The sound layers exist only once the sound manager runs; a scene names them by text.
    checker.addComponentCheck("SceneSound", [](const CheckedComponent& c, ContentReport& report) {
        auto layer = c.json->find("layer");
        if (layer == c.json->end() || !layer->is_string()) return;
        std::string name = layer->get<std::string>();
        if (std::find(kSoundLayers.begin(), kSoundLayers.end(), name) == kSoundLayers.end())
            report.error(c.file, c.object, c.field + ".layer",
                         "unknown sound layer \"" + name + "\" (the layers: " + list(kSoundLayers) +
                             inlineHint(name, kSoundLayers) + ")");
    });

    // Chapter entries that are games or jumps open a scene of that name.
    checker.addComponentCheck("ProductConfig", [&checker](const CheckedComponent& c, ContentReport& report) {
        auto chapters = c.json->find("chapters");
        if (chapters == c.json->end() || !chapters->is_array()) return;
        for (std::size_t i = 0; i < chapters->size(); ++i) {
            auto elements = (*chapters)[i].find("elements");
            if (elements == (*chapters)[i].end() || !elements->is_array()) continue;
            for (std::size_t k = 0; k < elements->size(); ++k) {
                const Json& e = (*elements)[k];
                auto type = e.find("type"), target = e.find("target");
                if (type == e.end() || target == e.end() || !target->is_string()) continue;
                bool opensScene = *type == "GAME" || *type == "JUMPER" || *type == 0 || *type == 2;
                if (opensScene && !checker.hasScene(target->get<std::string>()))
                    report.error(c.file, c.object,
                                 c.field + ".chapters[" + std::to_string(i) + "].elements[" +
                                     std::to_string(k) + "].target",
                                 "the " + (type->is_string() ? type->get<std::string>() : type->dump()) +
                                     " entry opens " + missingScene(checker, target->get<std::string>()));
            }
        }
    });

    checker.addProductCheck([](ContentChecker& checker, ContentReport& report) {
        checkProductFile(checker.product(), checker.sceneNames(), report);
        const std::string& first = checker.product().firstScene();
        std::string firstFile = "scenes/" + first + ".json";

        bool startsUp = !checker.componentsOfType("GlobalInit").empty();
        for (auto& bound : boundScenes())
            if (bound.required && startsUp && !checker.hasScene(bound.name))
                report.error(kProductFile, "", "",
                             "the system opens " + missingScene(checker, bound.name) + ": " + bound.openedBy);

        if (auto scene = checker.scene(first)) {
            auto has = [&](const char* type) {
                for (auto& c : checker.componentsOfType(type))
                    if (c.file == firstFile) return true;
                return false;
            };
            if (!has("GlobalInit"))
                report.error(
                    firstFile, "", "",
                    "the first scene (product.json, member \"firstScene\") has no GlobalInit: the start-up "
                    "would stay on it");
            if (!has("ProductConfig"))
                report.warning(firstFile, "", "",
                               "the first scene has no ProductConfig: the product runs unconfigured");
        }
        for (auto& name : checker.sceneNames()) {
            if (!checker.scene(name)) continue;
            bool camera = false;
            for (auto& c : checker.componentsOfType("Camera")) camera |= c.file == "scenes/" + name + ".json";
            if (!camera)
                report.warning("scenes/" + name + ".json", "", "", "no Camera: the scene draws nothing");
        }
    });
}

}  // namespace app

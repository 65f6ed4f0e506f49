/*
 * Checks product.json and its links to the scenes, and holds the tables that document the names
 * the system gives a meaning. addSystemChecks hooks a product-wide pass into a ContentChecker:
 * checkProductFile judges the members and the first scene, checkNetworkSettings foretells what the
 * network services can do, and then the scenes are searched for the components a start needs.
 * Findings go into a ContentReport and checking goes on after them; windowSize throws instead, at
 * the first fault. checkNetworkMember judges the kind of a value and checkNetworkForm its
 * contents, so a wrong kind is reported once.
 */
#include "app/ProductChecks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "comicbook/ComicBookChecks.h"
#include "interface/InterfaceChecks.h"
#include "minigames/GameChecks.h"
#include "minigames/listenfind/ListenAndFindChecks.h"
#include "minigames/twochoice/TwoChoiceChecks.h"
#include "network/NetworkConfig.h"
#include "persistence/Crypto.h"
#include "platform/crypto/Base64.h"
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

// The text built so far is empty only before the first name, which therefore gets no separator:
// {"a", "b"} gives "a, b". An empty list gives "none", so the message around it still reads as a
// sentence.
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

// For an unknown "Intrface" with "Interface" as the nearest scene this gives: no scene "Intrface"
// (looked for scenes/Intrface.json; did you mean "Interface"?). The hint joins the open
// parenthesis, which is why it comes from inlineHint and not from hint.
std::string missingScene(const ContentChecker& checker, const std::string& name) {
    return "no scene \"" + name + "\" (looked for scenes/" + name + ".json" +
           inlineHint(name, checker.sceneNames()) + ")";
}

}  // namespace

// A row marked true must exist as a scene in a product that starts up; the product check turns its
// absence into an error and puts openedBy at the end of the message, so that text has to read well
// after a colon. Rows marked false are not checked there.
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

// This table is more than text: productMembers takes its names from here, so a member without a
// row is reported as unknown. The defaults and ranges are written out by hand and have to follow
// the code, such as the 1280 and 720 in windowSize, kMaxWindowSide, and the names in
// kNetworkMembers for the network row.
const std::vector<ProductMember>& productMemberDocs() {
    static const std::vector<ProductMember> members = {
        {"name", "text", "(required)",
         "the product's name: its data folders are named after it ($XDG_DATA_HOME/<name>); keep it for every "
         "release"},
        {"title", "text", "the name", "the window's title"},
        {"firstScene", "scene name", "(required)",
         "the scene the program opens first; it holds GlobalInit (the start-up) and ProductConfig"},
        {"referenceResolution", "[width, height]", "[1920, 1080]",
         "the pixels of a screen-space canvas; the canvas is scaled so that they fit the screen"},
        {"pixelsPerUnit", "number", "100", "image pixels per world unit for sprites, spreads and page areas"},
        {"windowWidth", "whole number", "1280", "the window's width in pixels, 1 to 16384"},
        {"windowHeight", "whole number", "720", "the window's height in pixels, 1 to 16384"},
        {"sortingLayers", "list of text", "[\"Default\"]",
         "the sorting layers in draw order (first drawn first); every layer a scene names must be here, and "
         "so must those of the standard screens a product uses (\"background\", \"layer2\", \"foreground\", "
         "\"foreground9\") and \"layer5\" for the page areas' overlays"},
        {"qualityLevels", "list of text", "[\"Low\", \"Medium\", \"High\"]",
         "the quality levels of the settings canvas, lowest first"},
        {"saveFileKey", "text of 8 ASCII characters", "(required)",
         "the key (and IV) the save files are encrypted with; changing it makes earlier saves unreadable"},
        {"servicesTimeoutSeconds", "number", "10", "how long the start-up waits for the platform's services"},
        {"network", "object", "(none: offline, no remote logging)",
         "the servers the product talks to: versionServerHost, connectivityProbeHosts (5 hosts), "
         "connectivityDeadlineSeconds (15), publisherSiteHost, loggingApiHost (host or host:port), loggingKey, "
         "loggingIV and loggingSignatureSecret (Base64 of 32, 16 and 63 bytes), connectTimeoutSeconds, "
         "noByteTimeoutSeconds, trustedAuthorityFile (inside the product folder)"},
        {"siteUrl", "http(s) address", "(none)", "the page the web-site button opens"},
        {"supportUrl", "http(s) address", "(none)", "the page the support link opens"},
        {"siblingProduct", "path", "(none)",
         "the sibling product's program, relative to the product's folder; a regular file"},
        {"siblingProductArgument", "text", "(none)", "the one argument the sibling product is started with"},
        {"platform", "\"desktop\" or \"mobile\"", "\"desktop\"",
         "run as a phone or tablet: touch only, the device's folders (the command line's --platform wins)"},
    };
    return members;
}

const std::vector<std::string>& productMembers() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& m : productMemberDocs()) out.push_back(m.name);
        return out;
    }();
    return names;
}

const std::vector<BoundName>& boundObjectNames() {
    static const std::vector<BoundName> names = {
        {"cap1 .. capN", "a CapButton of the home screen",
         "opens chapter N (from 1) at its saved entry; \"intro\" plays the introductory movie"},
        {"the scene's name", "a MagazineButton, GameButton or DebugSceneButton",
         "a click opens the scene the object is named after (\"Revista\" opens scenes/Revista.json)"},
        {"Cap<N>_Part<M>, joc<M>", "an Element with tryToResolve",
         "lesson M, game M of the chapter screen; a comic-book (JUMPER) entry is a game element "
         "(elementType GAME) numbered by the end of its target"},
        {"the voice's name", "a NameSayer", "says the sound resource named like its object"},
        {"Songs/cap<N>", "a sound resource of the song screen", "chapter N's song"},
    };
    return names;
}

namespace {

// What is wrong with a window side of product.json, or nothing.
std::string sideFault(const platform::Product& product, const char* key) {
    auto it = product.settings().find(key);
    if (it == product.settings().end()) return {};
    if (!it->is_number()) return "expected a whole number of pixels, found " + it->dump();
    double v = it->get<double>();
    // The range test keeps the later cast to int in windowSize exact. 1280.0 passes, as it equals
    // its floor; 1280.5 does not, as its floor is 1280; 0 and 16385 fall outside the limits.
    if (!std::isfinite(v) || v != std::floor(v) || v < 1 || v > kMaxWindowSide)
        return it->dump() + " is not a window size (a whole number from 1 to " +
               std::to_string(kMaxWindowSide) + ")";
    return {};
}

const char* const kWindowSides[] = {"windowWidth", "windowHeight"};

// The members of product.json's "network" object and what each holds.
enum class NetKind { Text, Seconds, TextList };
// checkNetworkMember treats a name outside this table as unknown and warns, so a new network
// setting needs a row here with the kind its reader expects. The order is the one in which the
// message lists the members.
const std::vector<std::pair<std::string, NetKind>> kNetworkMembers = {
    {"versionServerHost", NetKind::Text},          {"connectivityProbeHosts", NetKind::TextList},
    {"connectivityDeadlineSeconds", NetKind::Seconds}, {"publisherSiteHost", NetKind::Text},
    {"loggingApiHost", NetKind::Text},             {"loggingKey", NetKind::Text},
    {"loggingIV", NetKind::Text},                  {"loggingSignatureSecret", NetKind::Text},
    {"connectTimeoutSeconds", NetKind::Seconds},   {"noByteTimeoutSeconds", NetKind::Seconds},
    {"trustedAuthorityFile", NetKind::Text}};

// The remote logger's keys: Base64 texts of a fixed length, shared with the logging server.
struct LoggingKey {
    const char* member;
    std::size_t chars, bytes;
};
// Base64 writes 4 characters for each started group of 3 bytes: 32 bytes make 11 groups and 44
// characters, 16 make 6 and 24, and 63 make exactly 21 and 84. The byte count is still needed
// beside the length, since 31 and 33 bytes give 44 characters too. If a size changes, both numbers
// of its row have to change together.
const LoggingKey kLoggingKeys[] = {
    {"loggingKey", 44, 32}, {"loggingIV", 24, 16}, {"loggingSignatureSecret", 84, 63}};

// Gives an empty text both for an absent member and for one of another kind. checkNetworkForm
// skips empty texts, so a number in place of a host brings only the error from checkNetworkMember.
std::string text(const Json& object, const char* member) {
    auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// What the network services will do with the settings as written: a probe without an address
// counts as offline, remote logging without its keys is off. Members of the wrong kind are
// reported by checkNetworkMember.
void checkNetworkForm(const Json& network, ContentReport& report) {
    for (const char* host : {"versionServerHost", "publisherSiteHost", "loggingApiHost"}) {
        std::string value = text(network, host);
        if (!value.empty() && !NetworkConfig::isHost(value))
            report.error(kProductFile, "", std::string("network.") + host,
                         "\"" + value + "\" is not a host name or address with an optional port; write it as "
                         "\"name\" or \"name:port\", without a scheme or a path");
    }
    if (!network.contains("versionServerHost"))
        report.warning(kProductFile, "", "network.versionServerHost",
                       "missing: the connectivity check's first probe and the version check have no address; set "
                       "it to the publisher's version server (\"host\" or \"host:port\")");

    if (auto hosts = network.find("connectivityProbeHosts"); hosts == network.end()) {
        report.warning(kProductFile, "", "network.connectivityProbeHosts",
                       "missing: the connectivity check's " + std::to_string(NetworkConfig::kProbeHosts) +
                           " other probes have no address and count as not connected; list " +
                           std::to_string(NetworkConfig::kProbeHosts) + " hosts (a host may repeat)");
    } else if (hosts->is_array() && std::all_of(hosts->begin(), hosts->end(), [](auto& h) { return h.is_string(); })) {
        const std::size_t want = NetworkConfig::kProbeHosts;
        std::size_t n = 0;  // the probes that get an address (an empty host leaves its probe off)
        // The loop goes past the wanted number, so a malformed host is an error wherever it
        // stands, but only the first ones can count towards n. With 5 wanted, five entries of
        // which one is empty give n = 4 and a warning that 1 probe has no address. An empty list
        // gives n = 0.
        for (std::size_t i = 0; i < hosts->size(); ++i) {
            std::string host = (*hosts)[i].get<std::string>();
            if (!host.empty() && !NetworkConfig::isHost(host))
                report.error(kProductFile, "", "network.connectivityProbeHosts[" + std::to_string(i) + "]",
                             "\"" + host + "\" is not a host name or address with an optional port; write it as "
                             "\"name\" or \"name:port\"");
            else if (!host.empty() && i < want)
                ++n;
        }
        // The shortfall is reported first and hides the surplus: with 5 wanted, seven entries with
        // a gap among the first five give n = 4 and only this warning, while seven good ones give
        // n = 5 and the advice to remove the others.
        if (n < want)
            report.warning(kProductFile, "", "network.connectivityProbeHosts",
                           "lists " + std::to_string(n) + " of the " + std::to_string(want) +
                               " probe hosts: " + std::to_string(want - n) +
                               " probes have no address and count as not connected; list " +
                               std::to_string(want) + " hosts (a host may repeat)");
        else if (hosts->size() > want)
            report.warning(kProductFile, "", "network.connectivityProbeHosts",
                           "lists " + std::to_string(hosts->size()) + " hosts; only the first " + std::to_string(want) +
                               " are probed: remove the others");
    }

    // Absent keys are gathered into one warning, because remote logging is off as soon as one of
    // the three is missing. A key that is present but malformed is an error of its own.
    std::vector<std::string> missing;
    for (auto& key : kLoggingKeys) {
        auto it = network.find(key.member);
        if (it == network.end()) {
            missing.push_back(key.member);
            continue;
        }
        if (!it->is_string()) continue;
        const std::string value = it->get<std::string>();
        bool ok = value.size() == key.chars;
        // The length test comes first, so the decoder sees only texts of the right size. A decoder
        // that throws counts the same as a wrong byte count, which keeps one bad key from ending
        // the whole check.
        if (ok) try {
                ok = platform::crypto::base64Decode(value).size() == key.bytes;
            } catch (const std::exception&) {
                ok = false;
            }
        // The value is a secret: the message never repeats it.
        if (!ok)
            report.error(kProductFile, "", std::string("network.") + key.member,
                         "not a Base64 text of " + std::to_string(key.chars) + " characters (" +
                             std::to_string(key.bytes) + " bytes): remote logging would be off; write the value "
                             "the logging server was given");
    }
    // The first absent key names the field and the others follow in parentheses. With loggingIV
    // and loggingSignatureSecret absent, the field is network.loggingIV and the text starts with
    // "missing (with loggingSignatureSecret)".
    if (!missing.empty())
        report.warning(kProductFile, "", "network." + missing.front(),
                       "missing" + std::string(missing.size() > 1 ? " (with " + list({missing.begin() + 1, missing.end()}) + ")" : "") +
                           ": remote logging is off; set loggingKey (Base64 of 32 bytes), loggingIV (16 bytes) "
                           "and loggingSignatureSecret (63 bytes) to the values the logging server was given");
}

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
    // Walks what the file holds, not the table, so absent members pass and a misspelt one is
    // found. An unknown name ends its turn with a warning, since there is no kind to compare its
    // value with.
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
        // Empty texts and empty lists pass, as only the kind is judged here. Seconds must be
        // finite and above 0, so 0 is an error and not a way to switch a time limit off. is_number
        // guards the get<double> calls after it.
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

// What the network services will make of the settings. Only `--check` says it: a run says it
// once, from the services themselves, when they start.
void checkNetworkSettings(const platform::Product& product, ContentReport& report) {
    auto it = product.settings().find("network");
    // A network value that is not an object falls through both branches, as checkProductFile,
    // which runs before this in the product check, has reported it through checkNetworkMember.
    if (it == product.settings().end())
        report.warning(kProductFile, "", "network",
                       "missing: the connectivity check has no host to probe and counts the product offline, and "
                       "remote logging is off; add \"network\" with versionServerHost, connectivityProbeHosts (" +
                           std::to_string(NetworkConfig::kProbeHosts) +
                           " hosts) and the logging keys (docs/writing-a-product.md shows one)");
    else if (it->is_object())
        checkNetworkForm(*it, report);
}

}  // namespace

// Absent, not a text, and refused by isValidKey are three faults with separate messages. The last
// one gives the length in bytes, which need not be the count of characters: in UTF-8 an accented e
// takes 2 bytes, so with six ASCII letters it makes 8 bytes and gets the addition that they are
// not all ASCII, and with seven it makes 9.
void checkSaveFileKey(const platform::Product& product, ContentReport& report) {
    const char* member = VetraUtils::Data::Crypto::kProductSetting;
    const std::string rule =
        "the save files are encrypted with it (it is also their IV), so it must be a text of exactly 8 ASCII "
        "characters";
    auto it = product.settings().find(member);
    if (it == product.settings().end())
        report.error(kProductFile, "", member,
                     "missing: " + rule + "; add \"" + member + "\": \"<8 characters>\" and keep it for every "
                     "release, or the saved progress cannot be read");
    else if (!it->is_string())
        report.error(kProductFile, "", member, "expected a text, found " + it->dump() + ": " + rule);
    else if (!VetraUtils::Data::Crypto::isValidKey(it->get<std::string>()))
        // The key is a secret of the product: the message gives its length, never the key.
        report.error(kProductFile, "", member,
                     "a text of " + std::to_string(it->get<std::string>().size()) + " bytes" +
                         (it->get<std::string>().size() == 8 ? " that are not all ASCII" : "") + ": " + rule +
                         "; change it before the first release (saves made with another key cannot be read)");
}

// Throws at the first fault, width before height, where checkProductFile uses the same sideFault
// to report both. The two therefore accept the same sizes.
WindowSize windowSize(const platform::Product& product) {
    for (const char* key : kWindowSides)
        if (auto fault = sideFault(product, key); !fault.empty())
            throw std::runtime_error(std::string(kProductFile) + ": member \"" + key + "\": " + fault);
    // Both sides have passed sideFault, so a size that is given is whole and between 1 and
    // kMaxWindowSide, and the casts lose nothing. An absent member is no fault there and gets its
    // default here.
    return {static_cast<int>(product.number("windowWidth", 1280)),
            static_cast<int>(product.number("windowHeight", 720))};
}

// The names in scenes must be sorted, as the first scene is looked up by binary search; in another
// order a scene that exists could be reported as missing. The findings are collected without
// stopping, so the author gets them in one pass.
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
    checkSaveFileKey(product, report);
    // An absent member passes, since the setting has a default. is_string is tested before the
    // value is read as text, so a number is reported in the same way as a wrong word.
    if (auto it = product.settings().find("platform"); it != product.settings().end() &&
                                                        !(it->is_string() && platform::PlatformProfile::parse(it->get<std::string>())))
        report.error(kProductFile, "", "platform", "expected \"desktop\" or \"mobile\"");
    const std::string& first = product.firstScene();
    if (!std::binary_search(scenes.begin(), scenes.end(), first))
        report.error(kProductFile, "", "firstScene",
                     "no scene \"" + first + "\" (looked for scenes/" + first + ".json" +
                         inlineHint(first, scenes) + "; the product's scenes: " + list(scenes) + ")");
}

// The sound layers exist only once the sound manager runs; a scene names them by text.
void checkSceneSoundLayer(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    auto layer = c.json->find("layer");
    // A scene may leave the layer out, and a value that is no text has no name to look up. The
    // comparison below is exact, so "sfx" is reported although "SFX" exists.
    if (layer == c.json->end() || !layer->is_string()) return;
    std::string name = layer->get<std::string>();
    if (std::find(kSoundLayers.begin(), kSoundLayers.end(), name) == kSoundLayers.end())
        report.error(c.file, c.object, c.field + ".layer",
                     "unknown sound layer \"" + name + "\" (the layers: " + list(kSoundLayers) +
                         inlineHint(name, kSoundLayers) + ")");
}

// Chapter entries that are games or jumps open a scene of that name.
void checkChapterScenes(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    auto chapters = c.json->find("chapters");
    if (chapters == c.json->end() || !chapters->is_array()) return;
    for (std::size_t i = 0; i < chapters->size(); ++i) {
        auto elements = (*chapters)[i].find("elements");
        if (elements == (*chapters)[i].end() || !elements->is_array()) continue;
        for (std::size_t k = 0; k < elements->size(); ++k) {
            const Json& e = (*elements)[k];
            auto type = e.find("type"), target = e.find("target");
            if (type == e.end() || target == e.end() || !target->is_string()) continue;
            // The type may be written as a word or as a number, so 0 and 2 are accepted beside
            // GAME and JUMPER; other types do not have their target looked up as a scene. A fault
            // in the second element of the first chapter is reported at
            // .chapters[0].elements[1].target, counted from 0.
            bool opensScene = *type == "GAME" || *type == "JUMPER" || *type == 0 || *type == 2;
            if (opensScene && !checker.hasScene(target->get<std::string>()))
                report.error(c.file, c.object,
                             c.field + ".chapters[" + std::to_string(i) + "].elements[" +
                                 std::to_string(k) + "].target",
                             "the " + (type->is_string() ? type->get<std::string>() : type->dump()) +
                                 " entry opens " + missingScene(checker, target->get<std::string>()));
        }
    }
}

// The pass added last captures nothing and works on the checker it is handed, so it holds no
// reference to the one used for registering. Inside it checkProductFile comes before the search of
// the scenes, so a missing first scene has been reported by then.
void addSystemChecks(ContentChecker& checker) {
    addComicBookChecks(checker);
    addInterfaceChecks(checker);
    addGameChecks(checker);
    addTwoChoiceChecks(checker);
    addListenAndFindChecks(checker);

    checker.addProductCheck([](ContentChecker& checker, ContentReport& report) {
        checkProductFile(checker.product(), checker.sceneNames(), report);
        checkNetworkSettings(checker.product(), report);
        const std::string& first = checker.product().firstScene();
        // Components carry the path of their file, and scenes are matched by that text, so this
        // has to be built in the same form.
        std::string firstFile = "scenes/" + first + ".json";

        // A GlobalInit in whichever scene counts, not just in the first. The required scenes are
        // demanded only of a product that has one: with GlobalInit present and no
        // scenes/Interface.json, the row for Interface gives the error.
        bool startsUp = !checker.componentsOfType("GlobalInit").empty();
        for (auto& bound : boundScenes())
            if (bound.required && startsUp && !checker.hasScene(bound.name))
                report.error(kProductFile, "", "",
                             "the system opens " + missingScene(checker, bound.name) + ": " + bound.openedBy);

        // Skipped when the checker has no such scene; an unknown name is in the report already,
        // and messages about its missing components would only follow from that.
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
            // Cameras of the whole product are compared by file, and |= keeps a hit from being
            // undone by the cameras of other scenes that follow.
            for (auto& c : checker.componentsOfType("Camera")) camera |= c.file == "scenes/" + name + ".json";
            if (!camera)
                report.warning("scenes/" + name + ".json", "", "", "no Camera: the scene draws nothing");
        }
    });
}

}  // namespace app

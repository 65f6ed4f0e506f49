/*
 * Looks through authored song screens and name sayers for settings that would leave them silent or
 * unusable, and writes each finding to the report as an error or a warning. The two checkContent
 * methods at the end hand over to checkPlayer and checkNameSayer. These read the component's JSON
 * and use the helpers above them to turn references into object ids, find other components in the
 * same file and learn an object's name. Nothing is changed or played, and a finding does not stop
 * the remaining checks of a player.
 */
#include "sound/SoundChecks.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioClip.h"
#include "sound/AudioPlayer.h"
#include "sound/NameSayer.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

namespace {

// "voices/Steluta" gives "Steluta"; a path without a slash is returned whole, and one ending in a
// slash gives an empty string.
std::string lastPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The object id a reference names ("#seek/Slider" names "seek").
std::string referencedId(const Json& reference) {
    // Anything that is not a string starting with "#" yields an empty id, which callers must treat
    // as "names no object".
    if (!reference.is_string()) return {};
    std::string text = reference.get<std::string>();
    if (text.empty() || text[0] != '#') return {};
    text = text.substr(1);
    // Without a slash, find returns npos and substr keeps the whole rest, so "#back" gives "back".
    return text.substr(0, text.find('/'));
}

// The authored component of that type on the object of that id in the same file, or none.
const CheckedComponent* onObject(const ContentChecker& checker, const std::string& type, const std::string& file,
                                 const std::string& object, std::vector<CheckedComponent>& scratch) {
    // The returned pointer points into scratch. It is valid only while the caller keeps that
    // vector, and until the next call that fills it.
    scratch = checker.componentsOfType(type);
    auto it = std::find_if(scratch.begin(), scratch.end(),
                           [&](const CheckedComponent& c) { return c.file == file && c.object == object; });
    return it == scratch.end() ? nullptr : &*it;
}

// The name of the object a component of a scene file sits on (the checker names objects by id).
std::string objectName(const ContentChecker& checker, const CheckedComponent& c) {
    const std::string prefix = "scenes/", suffix = ".json";
    // The size test rules out a bare "scenes/.json" and keeps the subtraction below from wrapping
    // around. For "scenes/menu.json" it leaves 16 - 7 - 5 = 4 characters, "menu".
    if (c.file.rfind(prefix, 0) != 0 || c.file.size() <= prefix.size() + suffix.size() ||
        c.file.compare(c.file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return c.object;
    auto scene = checker.scene(c.file.substr(prefix.size(), c.file.size() - prefix.size() - suffix.size()));
    // When the scene cannot be had, the id stands in for the name, as it does for files outside
    // the scenes folder.
    if (!scene) return c.object;
    // An object without an id is matched by its name; one that has an id is matched by the id
    // alone.
    for (auto& o : scene->objects)
        if (o.id == c.object || (o.id.empty() && o.name == c.object)) return o.name;
    return c.object;
}

void checkPlayer(const ContentChecker& checker, const CheckedComponent& c, ContentReport& report) {
    // The flag separates what makes the screen unusable (an error) from what it can do without (a
    // warning).
    struct Required {
        const char* field;
        const char* why;
        bool error;
    };
    for (auto r : {Required{"seekBar", "missing: the song could not be followed or moved", true},
                   Required{"volume", "missing: the song's volume could not be set", true},
                   Required{"playButton", "missing: a paused or finished song could not be played again", true},
                   Required{"pauseButton", "missing: the song could not be paused", true},
                   Required{"backBtn", "missing: the screen could never be left", true},
                   Required{"stopButton", "missing: the song could not be stopped", false},
                   Required{"image", "missing: no picture shows which song plays", false}})
        if (!c.member(r.field)) {
            if (r.error) report.error(c.file, c.object, c.field + "." + r.field, r.why);
            else report.warning(c.file, c.object, c.field + "." + r.field, r.why);
        }

    // The songs of the list, or the first chapter's alone.
    const Json* buttons = c.member("songButtons");
    // A missing or empty list still counts as one song, so chapter 1 is checked in every case;
    // three buttons check chapters 1 to 3.
    const std::size_t songs = std::max<std::size_t>(1, buttons && buttons->is_array() ? buttons->size() : 0);
    for (std::size_t n = 1; n <= songs; ++n) {
        const std::string path = "Songs/cap" + std::to_string(n);
        if (!platform::findAudioFile(checker.product(), path).empty()) continue;
        // Chapters count from 1 and buttons from 0, so a missing "Songs/cap3" is reported at
        // songButtons[2]. Without a list the finding names the component itself.
        const std::string field = buttons && buttons->is_array() && !buttons->empty()
                                      ? c.field + ".songButtons[" + std::to_string(n - 1) + "]"
                                      : c.field;
        report.error(c.file, c.object, field,
                     "no song \"" + path + "\" for chapter " + std::to_string(n) + " (looked for resources/" + path +
                         ".wav or .ogg)");
    }

    // Sliders that cannot do their work.
    std::vector<CheckedComponent> scratch;
    const Json* seek = c.member("seekBar");
    const Json* volume = c.member("volume");
    // Only the object ids are compared. Two references that both yield an empty id are equal too,
    // but they name no object and so are not reported as sharing a slider.
    if (seek && volume && referencedId(*seek) == referencedId(*volume) && !referencedId(*seek).empty())
        report.error(c.file, c.object, c.field + ".volume", "the same slider as the seek bar");
    for (auto [name, reference] : {std::pair{"seekBar", seek}, std::pair{"volume", volume}}) {
        if (!reference) continue;
        // The slider is looked for in the player's own file; one that is not found there is passed
        // over without a finding. scratch is refilled on each turn, so slider must not be kept
        // beyond it.
        const CheckedComponent* slider = onObject(checker, "Slider", c.file, referencedId(*reference), scratch);
        if (!slider) continue;
        auto whole = slider->json->find("wholeNumbers");
        // Only an explicit boolean true counts; an absent field or a value of another type passes.
        if (whole != slider->json->end() && whole->is_boolean() && whole->get<bool>())
            report.error(c.file, c.object, c.field + "." + name,
                         std::string("the slider takes whole numbers (") + slider->object + ": wholeNumbers): " +
                             (std::string(name) == "volume" ? "the song could only be silent or full"
                                                            : "the song would move by whole seconds only"));
    }
}

// A sayer with its own voice is judged by that voice alone. One without looks for another sayer in
// the same file that brings a clip of the right name.
void checkNameSayer(const ContentChecker& checker, const CheckedComponent& c, ContentReport& report) {
    // The authored name is needed here rather than the id, since the two can differ and the clip
    // is matched by name.
    const std::string name = objectName(checker, c);
    std::vector<CheckedComponent> scratch;
    // This finding does not end the check; the voice is still examined below.
    if (!onObject(checker, "RectTransform", c.file, c.object, scratch))
        report.warning(c.file, c.object, c.field, "not an interface element: the pointer never enters it, so nothing is said");
    if (const Json* voice = c.member("voice"); voice && voice->is_string()) {
        const std::string said = lastPart(voice->get<std::string>());
        // The comparison is exact, including upper and lower case: "voices/steluta" does not fit
        // an object named "Steluta".
        if (said != name)
            report.error(c.file, c.object, c.field + ".voice",
                         "the voice is named \"" + said + "\" and the object \"" + name +
                             "\": a name sayer says the VOICE clip named like its object, so this one says nothing");
        return;
    }
    // Without a voice of its own, another sayer of the same scene may bring one of its name.
    for (auto& other : checker.componentsOfType("NameSayer")) {
        // Object and field together identify this sayer, so a second one on the same object is
        // still considered.
        if (other.file != c.file || (other.object == c.object && other.field == c.field)) continue;
        auto voice = other.json->find("voice");
        // One match is enough: an object "Steluta" without a voice is served by another sayer
        // whose voice is "voices/Steluta".
        if (voice != other.json->end() && voice->is_string() && lastPart(voice->get<std::string>()) == name) return;
    }
    report.warning(c.file, c.object, c.field + ".voice",
                   "missing: no clip named \"" + name + "\" is put on the VOICE layer, so nothing is said");
}

}  // namespace

void AudioPlayer::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkPlayer(checker, c, report);
}

void NameSayer::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkNameSayer(checker, c, report);
}

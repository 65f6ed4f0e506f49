// What the content check reports of authored particle systems, beyond what reading them finds
// (an unknown sprite, a backward range): settings that make an emitter show nothing or never end.

#include "platform/render/ParticleSystem.h"

#include <string>

#include "platform/scene/ContentChecker.h"

namespace platform {

namespace {

// The least of a number or of [least, most]; none when the value is neither.
const Json* least(const Json& j) {
    // A range is judged by its first element, so [-1, 5] counts as -1. That is the least because a
    // backward range is already reported when the component is read. Any other shape gives null
    // and is passed over by the checks.
    if (j.is_number()) return &j;
    if (j.is_array() && !j.empty() && j[0].is_number()) return &j[0];
    return nullptr;
}

}  // namespace

// Looks at the authored JSON, which c.json must point to, so a field left out is not judged. Each
// test stands alone and the run goes on after a fault, so one component can yield several reports.
void ParticleSystem::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    const Json& j = *c.json;
    auto field = [&](const std::string& name) { return c.field + "." + name; };
    auto number = [&](const char* name) -> const Json* {
        auto it = j.find(name);
        return it == j.end() ? nullptr : least(*it);
    };
    if (const Json* v = number("rateOverTime"); v && v->get<double>() < 0)
        report.error(c.file, c.object, field("rateOverTime"),
                     "a negative rate emits nothing; it is particles a second, 0 or more");
    // Zero is a fault here, unlike for the rate above: a range of [0, 2] is reported because its
    // least value is 0.
    if (const Json* v = number("startLifetime"); v && v->get<double>() <= 0)
        report.error(c.file, c.object, field("startLifetime"),
                     "a particle must live longer than 0 seconds, or it is never seen");
    if (const Json* v = number("startSize"); v && v->get<double>() < 0)
        report.error(c.file, c.object, field("startSize"), "a size is 0 or more");
    if (const Json* v = number("duration"); v && v->get<double>() <= 0)
        report.error(c.file, c.object, field("duration"), "a run lasts longer than 0 seconds");
    if (const Json* v = number("maxParticles"); v && v->get<double>() <= 0)
        report.error(c.file, c.object, field("maxParticles"), "with no room for a particle nothing is shown");
    // Without a list of bursts the method ends here, so a check of any other field has to stand
    // above this line.
    auto bursts = j.find("bursts");
    if (bursts == j.end() || !bursts->is_array()) return;
    for (std::size_t i = 0; i < bursts->size(); ++i) {
        const Json& b = (*bursts)[i];
        // Indexes count from 0: a bad count in the second burst is reported under
        // "bursts[1].count", after the component's own path.
        const std::string at = field("bursts[" + std::to_string(i) + "]");
        // Accepts a plain number only, unlike the lookup above; a range in a burst gives null and
        // is not tested here.
        auto num = [&](const char* name) -> const Json* {
            auto it = b.find(name);
            return it != b.end() && it->is_number() ? &*it : nullptr;
        };
        if (const Json* v = num("count"); v && v->get<double>() < 0)
            report.error(c.file, c.object, at + ".count", "a burst of a negative count emits nothing");
        // Anything under one full cycle is reported, 0.5 as well as 0.
        if (const Json* v = num("cycles"); v && v->get<double>() < 1)
            report.error(c.file, c.object, at + ".cycles", "a burst fires at least once (cycles 1 or more)");
        if (const Json* v = num("interval"); v && v->get<double>() <= 0)
            report.error(c.file, c.object, at + ".interval", "the time between a burst's cycles is above 0");
        if (const Json* v = num("time"); v && v->get<double>() < 0)
            report.error(c.file, c.object, at + ".time", "a burst's time is seconds into the run, 0 or more");
    }
}

}  // namespace platform

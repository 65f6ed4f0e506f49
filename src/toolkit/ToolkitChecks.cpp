/*
 * Checks the arcade components' content settings before any of them runs. Each checkContent reads
 * its own settings through the CheckedComponent and adds what it finds to the report; nothing is
 * returned, so one component can yield several findings. Two helpers carry the shared rules: a
 * component that must sit on the same object, and a pair of limits in the right order. A setting
 * the content omits is judged by the fallback passed with its name.
 */
#include "toolkit/ToolkitChecks.h"

#include <algorithm>
#include <string>

#include "toolkit/ArrowKeyMover.h"
#include "toolkit/FlappyChar.h"
#include "toolkit/LifeHUD.h"
#include "toolkit/LookAtMouse.h"
#include "toolkit/ObjectResetter.h"
#include "toolkit/RocketChar.h"
#include "toolkit/StarCatcherGame.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

namespace {

// The object of the component carries a component of that type.
void needSibling(const ContentChecker& checker, const CheckedComponent& c, ContentReport& report, const char* type,
                 const std::string& why) {
    // Without an object there are no siblings to look through, so the check ends with no finding.
    auto where = checker.objectOf(c);
    if (!where.object) return;
    auto types = where.componentTypes();
    if (std::find(types.begin(), types.end(), type) == types.end())
        report.error(c.file, c.object, c.field, std::string("no ") + type + " on its object: " + why);
}

// Equal limits pass, since one position still lies within them. An absent limit counts as 0: minX
// 2 without maxX compares 2 > 0 and is reported at maxX. When used is false the pair is not
// compared.
void bounds(const CheckedComponent& c, ContentReport& report, const char* lo, const char* hi, bool used) {
    if (used && c.number(lo, 0) > c.number(hi, 0))
        report.error(c.file, c.object, c.field + "." + hi,
                     std::string(hi) + " is below " + lo + ": no position lies within the bounds, so it cannot move");
}

}  // namespace

void FlappyChar::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    needSibling(checker, c, report, "Rigidbody2D", "the character cannot fly");
}

void RocketChar::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    needSibling(checker, c, report, "Rigidbody2D", "the rocket cannot jump or fall");
    // The fallback true matches canMove's initialiser in the class, so a rocket that omits the
    // flag still has its bounds checked.
    bounds(c, report, "minX", "maxX", c.flag("canMove", true));
}

void ArrowKeyMover::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    // One permitted direction is enough to make an axis's limits matter.
    bounds(c, report, "minX", "maxX", c.flag("canMoveLeft", false) || c.flag("canMoveRight", false));
    bounds(c, report, "minY", "maxY", c.flag("canMoveUp", false) || c.flag("canMoveDown", false));
}

void LookAtMouse::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    if (c.flag("clamp", false) && c.number("minAngle", 0) > c.number("maxAngle", 0))
        report.error(c.file, c.object, c.field + ".maxAngle", "maxAngle is below minAngle: the clamp has no angle");
}

void ObjectResetter::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    // With ResetColor set, GetOriginal throws when there is no sprite renderer; this reports the
    // same condition from the content.
    if (c.flag("ResetColor", false))
        needSibling(checker, c, report, "SpriteRenderer", "ResetColor has no colour to put back");
}

void LifeHUD::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    const Json* hearts = c.member("hearts");
    if (!hearts || !hearts->is_array() || hearts->empty())
        report.warning(c.file, c.object, c.field + ".hearts", "no hearts: the player has no lives to lose");
}

void StarCatcherGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    if (!c.member("rocket")) report.error(c.file, c.object, c.field + ".rocket", "missing: there is nothing to play");
}

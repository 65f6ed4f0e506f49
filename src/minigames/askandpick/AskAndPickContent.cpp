/*
 * Compares a game's layout with its rules and returns the faults as a list, without reading files
 * or reporting anything itself. The first slot with a sequence becomes the reference: the other
 * slots are compared with it, and its variant count drives the later tests on the deal, the right
 * pictures and the clips. Faults are collected rather than stopping at the first, except where
 * nothing is left to compare. Errors cover slots, variants, name clips and the next scene; a
 * missing question, pick sound or star burst is a warning.
 */
#include "minigames/askandpick/AskAndPickContent.h"

#include <algorithm>

namespace {

// Variant 2 is always dealt, so every game needs at least three variants.
constexpr std::size_t kPlacedVariant = 2;

// Joins the numbers for a message: 1, 3 and 4 become "1, 3 or 4", and a single value stands alone.
std::string list(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? (i + 1 == values.size() ? " or " : ", ") : "") + std::to_string(values[i]);
    return out;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::vector<AskAndPickFault> findAskAndPickFaults(const AskAndPickRules& rules,
                                                  const AskAndPickLayout& layout) {
    std::vector<AskAndPickFault> faults;
    auto error = [&](std::string field, std::string message) {
        faults.push_back({std::move(field), std::move(message), true});
    };
    auto warning = [&](std::string field, std::string message) {
        faults.push_back({std::move(field), std::move(message), false});
    };

    const std::size_t n = layout.slots.size();
    // Leaves at once, as every later test needs a slot to look at.
    if (n == 0) {
        error("ObjSequence", "no answer slots: there is nothing to pick and the game cannot end");
        return faults;
    }
    // The first slot that names a sequence sets the variants every other slot must have.
    std::size_t first = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (!layout.slots[i]) {
            error("ObjSequence[" + std::to_string(i) + "]",
                  "names no ObjectSequence: the slot cannot show a picture");
            // An empty slot has no variants, so it can neither be compared nor serve as the
            // reference.
            continue;
        }
        // The bound test means a slot without an entry in colliders is not reported.
        if (i < layout.colliders.size() && !layout.colliders[i])
            error(
                "ObjSequence[" + std::to_string(i) + "]",
                "slot " + std::to_string(i + 1) + " has no BoxCollider2D on its object: it cannot be picked");
        // The reference slot has nothing before it to be compared with, so only its collider is
        // tested.
        if (first == n) {
            first = i;
            continue;
        }
        const auto& reference = *layout.slots[first];
        const auto& variants = *layout.slots[i];
        const std::string field = "ObjSequence[" + std::to_string(i) + "]";
        const std::string against = "slot " + std::to_string(first + 1);
        if (variants.size() != reference.size()) {
            error(field, "slot " + std::to_string(i + 1) + " has " + std::to_string(variants.size()) +
                             " variants, " + against + " has " + std::to_string(reference.size()) +
                             ": every slot needs the same variants in the same order");
            // With different counts, the comparison below could index past the end of the
            // reference.
            continue;
        }
        for (std::size_t k = 0; k < variants.size(); ++k)
            if (variants[k] != reference[k]) {
                error(field, "variant " + std::to_string(k) + " of slot " + std::to_string(i + 1) +
                                 " shows " + quoted(variants[k]) + ", the same variant of " + against +
                                 " shows " + quoted(reference[k]) +
                                 ": every slot needs the same variants in the same order");
                // One mismatch per slot is enough: a single inserted picture shifts all those
                // after it and would repeat the message for each.
                break;
            }
    }
    // No slot names a sequence; each has its own error by now, and slots[first] below would be out
    // of range.
    if (first == n) return faults;

    const std::size_t m = layout.slots[first]->size();
    // Two slots still need 3 variants because variant 2 must exist, while five slots need 5 to
    // show a different one each.
    const std::size_t needed = std::max(n, kPlacedVariant + 1);
    if (m < needed)
        error("ObjSequence", std::to_string(m) + " picture variants for " + std::to_string(n) +
                                 " slots: the deal needs at least " + std::to_string(needed) +
                                 " (a variant of its own on every slot, and variant 2 is always dealt)");

    // A right picture is shown when it exists and a slot can hold it: with one slot, only the
    // always-dealt variant 2 is ever on screen.
    const bool showable = std::any_of(rules.correctVariants.begin(), rules.correctVariants.end(), [&](int v) {
        // The sign is tested before the cast, which would turn a negative number into a huge one.
        // With 3 variants, right picture 0 passes on two slots but fails on one; an empty list of
        // right pictures also fails.
        return v >= 0 && static_cast<std::size_t>(v) < m &&
               (static_cast<std::size_t>(v) == kPlacedVariant || n >= 2);
    });
    if (!showable) {
        const bool one = rules.correctVariants.size() == 1;
        // The case of no variants comes first, since m - 1 would wrap around at 0. The single-slot
        // reason is given only if all right pictures exist; otherwise the range of variants is the
        // more useful answer.
        std::string why =
            m == 0 ? "the slots have no variants"
            : n == 1 && std::all_of(rules.correctVariants.begin(), rules.correctVariants.end(),
                                    [&](int v) { return v >= 0 && static_cast<std::size_t>(v) < m; })
                ? "a single slot only ever shows variant 2"
                : "the slots have variants 0 to " + std::to_string(m - 1);
        error("ObjSequence",
              std::string(one ? "the right picture is variant " : "the right pictures are variants ") +
                  list(rules.correctVariants) + ", but " + why + ": the game cannot be won");
    }

    // A list that is too short is reported on Clips itself, an empty entry on its own index: 2
    // filled clips for 3 variants give one error on Clips, for variant 2.
    for (std::size_t k = 0; k < m; ++k)
        if (k >= layout.clips.size() || !layout.clips[k])
            error(k < layout.clips.size() ? "Clips[" + std::to_string(k) + "]" : "Clips",
                  "no name clip for variant " + std::to_string(k) + " (" + quoted((*layout.slots[first])[k]) +
                      "): every picture a slot shows is named aloud");

    if (!layout.nextLevelExists)
        error("NextLevel", "the game goes on to " + quoted(rules.nextLevel) + ", but the outro would open " +
                               layout.missingSceneText);

    // These gaps leave the game playable, so they are reported as warnings.
    if (!layout.askClip) warning("AskClip", "no question clip: the question is never asked aloud");
    if (!layout.goodFX) warning("GoodFX", "no sound for the right pick");
    if (!layout.badFX) warning("BadFX", "no sound for a wrong pick");
    if (!layout.starsFX)
        warning("starsFX", "no star burst: the game ends as soon as the right picture has flown");
    return faults;
}

#pragma once
// The faults that keep an ask-and-pick game from being played to its end, found in one place
// for both `magazine --check` (from the scene file) and the game itself (from the running scene),
// so that both say the same.

#include <optional>
#include <string>
#include <vector>

#include "minigames/askandpick/AskAndPickRules.h"

// A game's content, as far as the checks need it.
struct AskAndPickLayout {
    // Per slot: what each of its variants shows (a sprite's name, else the object's name); none
    // for an entry that names no sequence.
    std::vector<std::optional<std::vector<std::string>>> slots;
    // Per slot: whether its object has the BoxCollider2D a pick needs.
    std::vector<bool> colliders;
    // Per entry of Clips: whether it holds a clip.
    std::vector<bool> clips;
    bool askClip = false, goodFX = false, badFX = false, starsFX = false;
    // Whether the scene the rules name as the next one exists (true when they name none).
    bool nextLevelExists = true;
    // The "no scene" explanation used when it does not.
    std::string missingSceneText;
};

struct AskAndPickFault {
    // The field, relative to the component ("ObjSequence[2]", "Clips", "NextLevel").
    std::string field;
    std::string message;
    // Errors keep the game from starting; warnings let it play without the missing part.
    bool error = true;
};

// Every fault of the content for a game of these rules, each once.
std::vector<AskAndPickFault> findAskAndPickFaults(const AskAndPickRules& rules,
                                                  const AskAndPickLayout& layout);

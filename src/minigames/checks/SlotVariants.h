#pragma once
// The picture variants of an answer slot (an ObjectSequence whose children are the pictures it
// can show), read from a running scene or from a scene file as `magazine --check` sees it, and
// the rule that every slot of a game holds the same variants in the same order: a game names and
// judges a picture by its variant index, so a slot that shows another picture at an index would
// have the wrong name said for it.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "minigames/checks/GameContentProblems.h"
#include "platform/scene/ContentChecker.h"

class ObjectSequence;

struct SlotVariants {
    // Per child, in order, the sprite its renderer shows ("" when it has none).
    std::vector<std::string> sprites;
    std::size_t count() const { return sprites.size(); }
};

// The variants of a sequence of the running scene.
SlotVariants slotVariantsOf(const ObjectSequence& slot);

// The sequences of the product's scene files, by file and object id, for content checks.
class SceneSlots {
public:
    explicit SceneSlots(const platform::ContentChecker& checker);
    // The sequence a reference of `file` names ("#id"), or none when it names no object with an
    // ObjectSequence.
    std::optional<SlotVariants> find(const std::string& file, const platform::Json* ref) const;
    // The children of the object's ObjectSequence the reference names, as object ids (none when
    // it has no sequence).
    std::optional<std::vector<std::string>> childIds(const std::string& file, const platform::Json* ref) const;

private:
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> children_;
    std::map<std::pair<std::string, std::string>, std::string> sprites_;
};

// Slot i against slot 0: a problem naming `field`[i] for the first slot whose variants differ
// (another number of them, or another picture at an index).
std::optional<GameContentProblem> differingSlots(const std::vector<SlotVariants>& slots, const std::string& field);

/*
 * Reads which pictures a slot can show, either from a live ObjectSequence or from scene files, and
 * compares the slots of a game. SceneSlots indexes the sequences and sprites once in its
 * constructor; find then joins the two, from a reference to child ids to sprite names. Both
 * sources yield a SlotVariants, so differingSlots serves either.
 */
#include "minigames/checks/SlotVariants.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "visual/ObjectSequence.h"

using platform::Json;

SlotVariants slotVariantsOf(const ObjectSequence& slot) {
    SlotVariants out;
    for (const auto& child : slot.children) {
        const platform::SpriteRenderer* r = child ? child->getComponent<platform::SpriteRenderer>() : nullptr;
        // A null child or one without a sprite adds an empty string, so positions remain variant
        // indexes.
        out.sprites.push_back(r && r->sprite ? r->sprite->name : std::string());
    }
    return out;
}

namespace {

// The object id of "#id" or "#id/Component"; empty for anything else.
std::string idOf(const Json* ref) {
    if (!ref || !ref->is_string()) return {};
    const std::string s = ref->get<std::string>();
    if (s.size() < 2 || s[0] != '#') return {};
    // For "#12/SpriteRenderer" the slash is at 3, so two characters from position 1 give "12";
    // without a slash the rest of the string is taken.
    return s.substr(1, s.find('/') == std::string::npos ? std::string::npos : s.find('/') - 1);
}

}  // namespace

SceneSlots::SceneSlots(const platform::ContentChecker& checker) {
    for (const auto& c : checker.componentsOfType("ObjectSequence")) {
        std::vector<std::string> ids;
        if (const Json* children = c.member("children"); children && children->is_array())
            for (const Json& child : *children) ids.push_back(idOf(&child));
        // Stored even when children is absent or no array, so childIds then returns an empty list,
        // not none. The file is part of the key, so equal ids in two files stay apart.
        children_[{c.file, c.object}] = std::move(ids);
    }
    for (const auto& c : checker.componentsOfType("SpriteRenderer"))
        if (const Json* sprite = c.member("sprite"); sprite && sprite->is_string())
            sprites_[{c.file, c.object}] = sprite->get<std::string>();
}

std::optional<std::vector<std::string>> SceneSlots::childIds(const std::string& file, const Json* ref) const {
    auto it = children_.find({file, idOf(ref)});
    if (it == children_.end()) return std::nullopt;
    return it->second;
}

std::optional<SlotVariants> SceneSlots::find(const std::string& file, const Json* ref) const {
    auto ids = childIds(file, ref);
    if (!ids) return std::nullopt;
    SlotVariants out;
    for (const std::string& id : *ids) {
        auto sprite = sprites_.find({file, id});
        // A child without a known sprite, or whose reference gave an empty id, still takes its
        // place in the list.
        out.sprites.push_back(sprite == sprites_.end() ? std::string() : sprite->second);
    }
    return out;
}

std::optional<GameContentProblem> differingSlots(const std::vector<SlotVariants>& slots, const std::string& field) {
    // Starts at 1, so an empty list or a single slot gives no problem. Slot 0 is the yardstick: if
    // it is the odd one out, slot 1 is the one named.
    for (std::size_t i = 1; i < slots.size(); ++i) {
        const std::string where = field + "[" + std::to_string(i) + "]";
        // Counts are compared first, because the loop below uses the same index k in both lists.
        if (slots[i].count() != slots[0].count())
            return GameContentProblem{where, std::to_string(slots[i].count()) + " picture variants, but " + field +
                                                 "[0] has " + std::to_string(slots[0].count()) +
                                                 ": every slot needs the same variants in the same order"};
        for (std::size_t k = 0; k < slots[i].count(); ++k)
            if (slots[i].sprites[k] != slots[0].sprites[k])
                return GameContentProblem{where, "variant " + std::to_string(k) + " shows \"" + slots[i].sprites[k] +
                                                     "\", but that of " + field + "[0] shows \"" +
                                                     slots[0].sprites[k] +
                                                     "\": every slot needs the same variants in the same order"};
    }
    return std::nullopt;
}

/*
 * Pairs a target name with a type and a subtype, and turns the three into an element or into a
 * line of text. The two name tables tie the enumerators to words, which ToString joins after the
 * target. describeFields names the same three members and leaves the parser out, so an entry's
 * described data never includes it.
 */
#pragma once
// One entry of a chapter's play-list.

#include <memory>
#include <string>

#include "interface/IInterfaceActionNameParser.h"
#include "platform/reflection/Enum.h"

enum class ActionType { GAME = 0, MOVIE = 1, JUMPER = 2, NONE = 3 };
// Zero differs between the two enums: it is GAME in ActionType, whose NONE is 3, but NONE here.
enum class ActionSubType { NONE = 0, PART = 1, GAME_INTRO = 2, GAME_DIFICULTY = 3, NON_VISUAL = 4, NONE_BLOCKING_OUTRO = 5 };

template <>
struct platform::EnumNames<ActionType> {
    // Each enumerator has one row, so a value added to ActionType needs a row here as well.
    static constexpr std::pair<std::string_view, ActionType> values[] = {
        {"GAME", ActionType::GAME}, {"MOVIE", ActionType::MOVIE}, {"JUMPER", ActionType::JUMPER}, {"NONE", ActionType::NONE}};
};

template <>
struct platform::EnumNames<ActionSubType> {
    static constexpr std::pair<std::string_view, ActionSubType> values[] = {
        {"NONE", ActionSubType::NONE},
        {"PART", ActionSubType::PART},
        {"GAME_INTRO", ActionSubType::GAME_INTRO},
        {"GAME_DIFICULTY", ActionSubType::GAME_DIFICULTY},
        {"NON_VISUAL", ActionSubType::NON_VISUAL},
        {"NONE_BLOCKING_OUTRO", ActionSubType::NONE_BLOCKING_OUTRO}};
};

class InterfaceAction {
public:
    InterfaceAction();
    InterfaceAction(ActionType t, std::string tg, ActionSubType st);

    ActionType type = ActionType::NONE;
    ActionSubType subType = ActionSubType::NONE;
    std::string target;
    // The name parser (shared by copies; made on first use if missing).
    std::shared_ptr<const IInterfaceActionNameParser> _parser;

    // The element this entry stands for, or none.
    std::shared_ptr<IElement> parseName();

    // "cap1game1 - GAME - NONE"
    std::string ToString() const {
        return target + " - " + platform::enumName(type) + " - " + platform::enumName(subType);
    }

    template <class F>
    static void describeFields(F& f) {
        f.field("type", &InterfaceAction::type);
        f.field("subType", &InterfaceAction::subType);
        f.field("target", &InterfaceAction::target);
    }
};

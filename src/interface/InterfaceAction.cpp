/*
 * Gives each constructed entry a name parser and resolves the entry by handing it to that parser,
 * which is created again if the pointer has been cleared.
 */
#include "interface/InterfaceAction.h"

#include "interface/InterfaceActionNameParser.h"

InterfaceAction::InterfaceAction() : _parser(std::make_shared<InterfaceActionNameParser>()) {}

InterfaceAction::InterfaceAction(ActionType t, std::string tg, ActionSubType st)
    : type(t), subType(st), target(std::move(tg)), _parser(std::make_shared<InterfaceActionNameParser>()) {}

std::shared_ptr<IElement> InterfaceAction::parseName() {
    if (!_parser) _parser = std::make_shared<InterfaceActionNameParser>();
    return _parser->parse(*this);
}

#pragma once
// Element of an entry: its ID is the whole trailing number of the target ("cap3game2" gives 2,
// a target ending in game12 gives 12, -1 when the target does not end in a digit); a lesson for a
// lesson-part movie, a game otherwise.

#include "interface/IInterfaceActionNameParser.h"

class InterfaceActionNameParser : public IInterfaceActionNameParser {
public:
    std::shared_ptr<IElement> parse(const InterfaceAction& action) const override;
    // The value of the longest digit suffix that fits a 32-bit integer, or -1.
    static int trailingNumber(const std::string& target);
};

/*
 * Names a spread by its page numbers and compares single pages with it.
 */
#include "magazine/PageDefinition.h"

#include <algorithm>

std::string PageDefinition::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < pageNumbers.size(); ++i) text += (i ? "-" : "") + std::to_string(pageNumbers[i]);
    return text;
}

bool PageDefinition::contains(int pageNr) const {
    return std::find(pageNumbers.begin(), pageNumbers.end(), pageNr) != pageNumbers.end();
}

// For the spread 4-5, 5 < def holds through 4 and 4 > def through 5; an empty definition gives
// false.
bool operator<(int n, const PageDefinition& def) {
    return std::any_of(def.pageNumbers.begin(), def.pageNumbers.end(), [n](int p) { return p < n; });
}

bool operator>(int n, const PageDefinition& def) {
    return std::any_of(def.pageNumbers.begin(), def.pageNumbers.end(), [n](int p) { return p > n; });
}

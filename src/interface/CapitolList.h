#pragma once
// One chapter as configured: a fixed-length array of play-list entries.
// Authored as { "elements": [ { "type": "MOVIE", "subType": "PART", "target": "c1lectia1" }, ... ] }.

#include "interface/InterfaceAction.h"
#include "toolkit/MultiDimensionalArray.h"

class CapitolList : public VetraUtils::Common::MultiDimensionalArray<InterfaceAction> {
public:
    CapitolList() = default;
    explicit CapitolList(int size) : MultiDimensionalArray(size) {}

    // A new list of the same length with a new entry of the same type, target and subtype at
    // each position.
    CapitolList Clone() const {
        CapitolList copy(Length());
        for (int i = 0; i < Length(); ++i) {
            const InterfaceAction& a = (*this)[i];
            copy[i] = InterfaceAction(a.type, a.target, a.subType);
        }
        return copy;
    }

    template <class F>
    static void describeFields(F& f) {
        f.field("elements", &CapitolList::elements);
    }
};

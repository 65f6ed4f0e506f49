#pragma once
// A plain holder of one array.

#include <vector>

namespace VetraUtils::Common {

template <class T>
class ArrayWrapper {
public:
    std::vector<T> Items;
};

}  // namespace VetraUtils::Common

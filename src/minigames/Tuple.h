#pragma once
// A plain pair of values.

#include <utility>

namespace VetraUtils::Common {

template <class T1, class T2>
class Tuple {
public:
    Tuple() = default;
    Tuple(T1 first, T2 second) : First(std::move(first)), Second(std::move(second)) {}

    T1 First{};
    T2 Second{};
};

}  // namespace VetraUtils::Common

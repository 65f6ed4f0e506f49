#pragma once
// Names of enumeration values, for scene files (a name or a number) and for texts.
//
//   template <> struct platform::EnumNames<ActionType> {
//       static constexpr std::pair<std::string_view, ActionType> values[] = {{"GAME", ActionType::GAME}, ...};
//   };

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <NamedEnum E>
std::string enumName(E value) {
    for (auto& [name, v] : EnumNames<E>::values)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    for (auto& [n, v] : EnumNames<E>::values)
        if (n == name) return v;
    return std::nullopt;
}

template <NamedEnum E>
std::optional<E> enumFromNumber(long long number) {
    for (auto& [n, v] : EnumNames<E>::values)
        if (static_cast<long long>(v) == number) return v;
    return std::nullopt;
}

}  // namespace platform

#pragma once
// The JSON serializer for plain records (the loading-text configuration, the page areas, the log
// batches).
//
// A record lists its fields once, in declaration order:
//
//   struct Position {
//       float x = 0, y = 0, z = 0;
//       static constexpr auto jsonFields() {
//           using platform::json::field;
//           return std::tuple{field("x", &Position::x), field("y", &Position::y), field("z", &Position::z)};
//       }
//   };
//
// Field types: bool, integers, enumerations (as numbers), float, double, std::string, records and
// std::vector of any of these.
//
// toJsonRecord writes compact JSON ({"x":0,"y":-3.5,"z":0}) with the members in declaration order,
// floats in their shortest round-trip form. fromJsonRecord reads strictly: a text that is not a JSON
// object, or a member of the wrong type, gives nothing; a member that is missing takes the zero or
// empty value of its type — not the record's own default — and unknown members are ignored.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonNode.h"
#include "platform/json/TextForm.h"

namespace platform::json {

template <class R, class T>
struct Field {
    const char* name;
    T R::*member;
};

template <class R, class T>
constexpr Field<R, T> field(const char* name, T R::*member) {
    return {name, member};
}

template <class R>
concept Record = requires {
    R::jsonFields();
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

void writeFloatNumber(std::string& out, std::string text);

template <class T>
void writeValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        out += std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writeFloatNumber(out, floatText(value));
    } else if constexpr (std::is_same_v<T, double>) {
        writeFloatNumber(out, doubleText(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += quote(value);
    } else if constexpr (IsVector<T>::value) {
        out.push_back('[');
        bool first = true;
        for (const auto& item : value) {
            if (!first) out.push_back(',');
            first = false;
            writeValue(out, item);
        }
        out.push_back(']');
    } else if constexpr (Record<T>) {
        out.push_back('{');
        bool first = true;
        std::apply(
            [&](const auto&... fields) {
                ((out += (first ? "" : ","), first = false, out += quote(fields.name), out.push_back(':'),
                  writeValue(out, value.*(fields.member))),
                 ...);
            },
            T::jsonFields());
        out.push_back('}');
    } else {
        static_assert(!sizeof(T*), "unsupported record field type");
    }
}

template <class T>
void zero(T& value) {
    if constexpr (Record<T>) {
        std::apply([&](const auto&... fields) { (zero(value.*(fields.member)), ...); }, T::jsonFields());
    } else {
        value = T{};
    }
}

template <class T>
bool readValue(const nlohmann::ordered_json& j, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        if (j.is_number_unsigned()) {
            const auto number = j.get<std::uint64_t>();
            if (!std::in_range<U>(number)) return false;
            value = static_cast<T>(static_cast<U>(number));
            return true;
        }
        if (j.is_number_integer()) {
            const auto number = j.get<std::int64_t>();
            if (!std::in_range<U>(number)) return false;
            value = static_cast<T>(static_cast<U>(number));
            return true;
        }
        if (!j.is_number_float()) return false;
        const double number = j.get<double>();
        // Whole numbers written with a fraction or an exponent ("2.0", "1e3") are accepted.
        if (!(number >= -9.2e18 && number <= 9.2e18) ||
            number != static_cast<double>(static_cast<std::int64_t>(number)))
            return false;
        if (!std::in_range<U>(static_cast<std::int64_t>(number))) return false;
        value = static_cast<T>(static_cast<U>(static_cast<std::int64_t>(number)));
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_null()) {
            value = T{};  // how the writer spells NaN and the infinities
            return true;
        }
        if (!j.is_number()) return false;
        // A number beyond the field's range would be read as an infinity, written as null and
        // read back as 0: it is refused instead.
        const double number = j.get<double>();
        if (!(number >= -static_cast<double>(std::numeric_limits<T>::max()) &&
              number <= static_cast<double>(std::numeric_limits<T>::max())))
            return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) {
            value.clear();
            return true;
        }
        if (!j.is_string()) return false;
        value = j.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        value.clear();
        if (j.is_null()) return true;
        if (!j.is_array()) return false;
        for (const auto& item : j) {
            typename T::value_type element{};
            zero(element);
            if (!readValue(item, element)) return false;
            value.push_back(std::move(element));
        }
        return true;
    } else if constexpr (Record<T>) {
        zero(value);
        if (j.is_null()) return true;
        if (!j.is_object()) return false;
        bool ok = true;
        std::apply(
            [&](const auto&... fields) {
                ((ok = ok &&
                       [&] {
                           auto it = j.find(fields.name);
                           return it == j.end() || readValue(*it, value.*(fields.member));
                       }()),
                 ...);
            },
            T::jsonFields());
        return ok;
    } else {
        static_assert(!sizeof(T*), "unsupported record field type");
    }
}

}  // namespace detail

template <Record R>
std::string toJsonRecord(const R& record) {
    std::string out;
    detail::writeValue(out, record);
    return out;
}

// `error`, when given, receives why nothing was read.
template <Record R>
std::optional<R> fromJsonRecord(std::string_view text, std::string* error = nullptr) {
    nlohmann::ordered_json j;
    try {
        j = parseDocument(text, "the JSON record");
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (error) *error = "the JSON text is not an object";
        return std::nullopt;
    }
    R record{};
    if (!detail::readValue(j, record)) {
        if (error) *error = "a member has the wrong type, or a number beyond its range";
        return std::nullopt;
    }
    return record;
}

}  // namespace platform::json

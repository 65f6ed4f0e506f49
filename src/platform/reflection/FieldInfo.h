#pragma once
// What the authoring reference says about a field: its type, as an author writes it, and a
// value as text (the default, read from a default-made instance).

#include <cxxabi.h>

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/reflection/Enum.h"

namespace platform {

class SceneObject;
class Template;
template <class T>
class Ref;
template <class Owner>
class FieldList;

// The fields of a plain record (a chapter's entry, a curve's key) as the reference shows them.
struct RecordField {
    std::string name, type, defaultValue;
    std::string note = {};
};
struct RecordDoc {
    std::string name;
    std::vector<RecordField> fields;
    std::string purpose = {};
};

// The records that component fields hold, described once each when the first field of their type
// is declared. Thread-safe. They belong to the process, not to an engine: each describes a C++
// type, the same for every engine, and nothing an engine does changes it.
class RecordDocs {
public:
    static std::vector<RecordDoc> all() {
        std::lock_guard lock(mutex());
        std::vector<RecordDoc> out;
        for (auto& [name, doc] : docs()) out.push_back(doc);
        return out;
    }
    // False when the record is already described (or being described).
    static bool claim(const std::string& name) {
        std::lock_guard lock(mutex());
        return docs().emplace(name, RecordDoc{name, {}}).second;
    }
    static void set(RecordDoc doc) {
        std::lock_guard lock(mutex());
        docs()[doc.name] = std::move(doc);
    }

private:
    static std::map<std::string, RecordDoc>& docs() {
        static std::map<std::string, RecordDoc> d;
        return d;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Item = std::remove_const_t<T>;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Item = T;
};

// The class name without its namespaces or template arguments.
template <class T>
std::string plainTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

template <class F>
std::string numberText(F v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

template <class T>
concept Record = requires(FieldList<T>& f) {
    T::describeFields(f);
}
&&std::is_default_constructible_v<T>;

template <class R>
void describeRecord(const std::string& name) {
    if (!RecordDocs::claim(name)) return;
    FieldList<R> fields;
    R::describeFields(fields);
    const R prototype{};
    RecordDoc doc{name, {}, fields.purposeText};
    for (auto& e : fields.entries)
        doc.fields.push_back({e.name, e.type, e.valueText ? e.valueText(prototype) : "", e.note});
    RecordDocs::set(std::move(doc));
}

}  // namespace detail

// The type of a field as a scene file writes it: "number", "text", "list of text", "\"#id\"".
template <class V>
std::string fieldTypeName() {
    if constexpr (std::is_same_v<V, bool>)
        return "true/false";
    else if constexpr (std::is_integral_v<V>)
        return "whole number";
    else if constexpr (std::is_floating_point_v<V>)
        return "number";
    else if constexpr (std::is_same_v<V, std::string>)
        return "text";
    else if constexpr (NamedEnum<V>) {
        std::string names;
        for (auto& [n, value] : EnumNames<V>::values) names += (names.empty() ? "" : " | ") + std::string(n);
        return names;
    } else if constexpr (std::is_same_v<V, Vec2>)
        return "[x, y]";
    else if constexpr (std::is_same_v<V, Vec3>)
        return "[x, y, z]";
    else if constexpr (std::is_same_v<V, Template>)
        return "template \"@Name\"";
    else if constexpr (detail::IsVector<V>::value)
        return "list of " + fieldTypeName<typename detail::IsVector<V>::Item>();
    else if constexpr (detail::IsRef<V>::value) {
        using T = typename detail::IsRef<V>::Item;
        if constexpr (std::is_same_v<T, SceneObject>)
            return "object \"#id\"";
        else
            return "component \"#id/" + detail::plainTypeName<T>() + "\"";
    } else if constexpr (detail::IsShared<V>::value)
        return detail::plainTypeName<typename detail::IsShared<V>::Item>();
    else if constexpr (detail::Record<V>) {
        std::string name = detail::plainTypeName<V>();
        detail::describeRecord<V>(name);
        return name;
    } else
        return detail::plainTypeName<V>();
}

// A value as the reference shows it: what a scene file would write, or a short description.
template <class V>
std::string fieldValueText(const V& v) {
    if constexpr (std::is_same_v<V, bool>)
        return v ? "true" : "false";
    else if constexpr (std::is_integral_v<V>)
        return std::to_string(v);
    else if constexpr (std::is_floating_point_v<V>)
        return detail::numberText(v);
    else if constexpr (std::is_same_v<V, std::string>) {
        std::string out = "\"";
        for (char ch : v) out += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
        return out + "\"";
    } else if constexpr (NamedEnum<V>)
        return std::string(enumName(v));
    else if constexpr (std::is_same_v<V, Vec2>)
        return "[" + detail::numberText(v.x) + ", " + detail::numberText(v.y) + "]";
    else if constexpr (std::is_same_v<V, Vec3>)
        return "[" + detail::numberText(v.x) + ", " + detail::numberText(v.y) + ", " +
               detail::numberText(v.z) + "]";
    else if constexpr (requires { v.r + v.g + v.b + v.a; })  // a colour
        return "[" + detail::numberText(v.r) + ", " + detail::numberText(v.g) + ", " +
               detail::numberText(v.b) + ", " + detail::numberText(v.a) + "]";
    else if constexpr (requires { v.x + v.y + v.width + v.height; })  // a rectangle
        return "[" + detail::numberText(v.x) + ", " + detail::numberText(v.y) + ", " +
               detail::numberText(v.width) + ", " + detail::numberText(v.height) + "]";
    else if constexpr (detail::IsVector<V>::value)
        return v.empty() ? "[]" : "(" + std::to_string(v.size()) + " items)";
    else if constexpr (detail::IsRef<V>::value || detail::IsShared<V>::value)
        return v ? "(set)" : "none";
    else
        return "";
}

}  // namespace platform

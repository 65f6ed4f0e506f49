#pragma once
// Authored fields: how scene files set the fields of components and records.
//
// A component (or a plain record) declares its authored fields once, and with them what the
// authoring reference says: its purpose in one line, and for a field whose name does not say it
// all, its unit or meaning:
//
//   template <class F> static void describeFields(F& f) {
//       f.purpose("Starts the product: settings, then the main interface behind the loading screen.");
//       f.field("loadingScreenTemplate", &GlobalInit::loadingScreenTemplate)
//           .note("the loading screen every scene change shows");
//   }
//
// Both are optional: a type without them is listed with its fields all the same.
//
// Reading a scene file parses and checks every value first (off the frame thread) into binders;
// building the scene then stores them, resolving references to the objects just made.
// FieldCodec<V> says how one value type is read; specialise it for new types. A codec may also
// give `static Json sample()` (a valid value) and `static Json write(const V&)` (the value as a
// file holds it): the registry's test then round-trips the fields of that type.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Vec3.h"
#include "platform/reflection/Enum.h"
#include "platform/reflection/FieldInfo.h"
#include "platform/reflection/SceneError.h"

namespace platform {

class Component;
class SceneObject;
template <class T>
class Ref;
class TemplateLibrary;
class Product;
using Json = nlohmann::ordered_json;

std::string jsonTypeName(const Json& j);

// Where the parser is, for error messages, and what the file holds.
class ParseContext {
public:
    std::string file;
    std::string object;
    std::vector<std::string> path;
    // id -> exact class names of that object's components, in order.
    const std::unordered_map<std::string, std::vector<std::string>>* componentsById = nullptr;
    TemplateLibrary* templates = nullptr;
    const Product* product = nullptr;
    // The cells the grids of this file build when it is built once, the cells of the grids in
    // their cell templates included (a component's checkFields adds its own).
    std::int64_t gridCells = 0;

    [[noreturn]] void fail(const std::string& message) const;
    std::string fieldPath() const;

    // Names one level of the field path while it lives.
    class Scope {
    public:
        Scope(ParseContext& c, std::string part) : c_(c) { c_.path.push_back(std::move(part)); }
        ~Scope() { c_.path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ParseContext& c_;
    };
};

// The objects of the file being built, by id.
class BuildContext {
public:
    std::unordered_map<std::string, SceneObject*> objects;
    SceneObject* object(const std::string& id) const {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : it->second;
    }
};

template <class V>
using Binder = std::function<void(V&, BuildContext&)>;

template <class V, class Enable = void>
struct FieldCodec;  // static Binder<V> parse(const Json&, ParseContext&);

template <class V>
concept Codable = requires(const Json& j, ParseContext& c) {
    { FieldCodec<V>::parse(j, c) };
};
template <class V>
concept SampledCodec = requires { { FieldCodec<V>::sample() } -> std::convertible_to<Json>; };
template <class V>
concept WritableCodec = requires(const V& v) { { FieldCodec<V>::write(v) } -> std::convertible_to<Json>; };

// The fields of one owner type (a component or a record), by name.
template <class Owner>
class FieldList {
public:
    using Setter = std::function<void(Owner&, BuildContext&)>;
    struct Entry {
        std::string name;
        std::function<Setter(const Json&, ParseContext&)> parse;
        // A valid value, when the value type's codec has one.
        std::function<Json()> sample = {};
        // The field's current value as a file holds it, when the codec can write it.
        std::function<Json(const Owner&)> read = {};
        // For the authoring reference: the type as a file writes it, and the field's value as
        // text (read from a default-made owner for its default).
        std::string type = {};
        std::function<std::string(const Owner&)> valueText = {};
        // Its unit or meaning, where the name does not say it ("seconds", "world units").
        std::string note = {};
        // The value a file that leaves the field out gets, read as if written there; null for
        // none (the member's own initial value stays).
        Json byDefault = {};
    };

    // What the owner is for, in one line, for the authoring reference.
    FieldList& purpose(std::string text) {
        purposeText = std::move(text);
        return *this;
    }
    // The unit or meaning of the field declared last.
    FieldList& note(std::string text) {
        if (!entries.empty()) entries.back().note = std::move(text);
        return *this;
    }
    // The value of the field declared last when a file leaves it out (written as a file writes
    // it: "@SettingsCanvas"); a file that writes null sets none.
    FieldList& byDefault(Json value) {
        if (!entries.empty()) entries.back().byDefault = std::move(value);
        return *this;
    }

    template <class V, class Base>
        requires std::is_base_of_v<Base, Owner>
    FieldList& field(std::string name, V Base::*member) {
        Entry e{std::move(name),
                [member](const Json& j, ParseContext& c) -> Setter {
                    Binder<V> bind = FieldCodec<V>::parse(j, c);
                    return [member, bind](Owner& o, BuildContext& b) { bind(o.*member, b); };
                },
                sampleOf<V>(), nullptr, fieldTypeName<V>(),
                [member](const Owner& o) { return fieldValueText(o.*member); }};
        if constexpr (WritableCodec<V>) e.read = [member](const Owner& o) { return Json(FieldCodec<V>::write(o.*member)); };
        entries.push_back(std::move(e));
        return *this;
    }

    // A field stored through a setter function.
    template <class V>
    FieldList& setter(std::string name, std::function<void(Owner&, V)> set) {
        entries.push_back({std::move(name),
                           [set](const Json& j, ParseContext& c) -> Setter {
                               Binder<V> bind = FieldCodec<V>::parse(j, c);
                               return [set, bind](Owner& o, BuildContext& b) {
                                   V value{};
                                   bind(value, b);
                                   set(o, std::move(value));
                               };
                           },
                           sampleOf<V>(), nullptr, fieldTypeName<V>()});
        return *this;
    }

    const Entry* find(const std::string& name) const {
        for (auto& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    }

    std::vector<Entry> entries;
    std::string purposeText;

private:
    template <class V>
    static std::function<Json()> sampleOf() {
        if constexpr (SampledCodec<V>) return [] { return Json(FieldCodec<V>::sample()); };
        else return nullptr;
    }
};

template <class T>
concept DescribedRecord = requires(FieldList<T>& f) { T::describeFields(f); };

// Parses the members of an object against a field list; `skip` names members handled elsewhere.
template <class Owner>
std::vector<typename FieldList<Owner>::Setter> parseFields(const FieldList<Owner>& fields, const Json& j,
                                                            ParseContext& c,
                                                            const std::vector<std::string>& skip = {}) {
    std::vector<typename FieldList<Owner>::Setter> setters;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        ParseContext::Scope scope(c, key);
        const auto* entry = fields.find(key);
        if (!entry) c.fail("unknown field");
        setters.push_back(entry->parse(it.value(), c));
    }
    for (auto& entry : fields.entries) {
        if (entry.byDefault.is_null() || j.contains(entry.name)) continue;
        ParseContext::Scope scope(c, entry.name);
        setters.push_back(entry.parse(entry.byDefault, c));
    }
    return setters;
}

// --- codecs of the basic types -------------------------------------------------------------------

// A JSON number as a floating-point value of type F. A number beyond F's range (1e300 for a float)
// is refused rather than read as an infinity that no later step can handle.
template <class F>
F numberAs(const Json& j, ParseContext& c) {
    const double d = j.get<double>();
    if (!(d >= -static_cast<double>(std::numeric_limits<F>::max()) &&
          d <= static_cast<double>(std::numeric_limits<F>::max())))
        c.fail("number out of range: " + j.dump());
    return static_cast<F>(d);
}

template <>
struct FieldCodec<bool> {
    static Binder<bool> parse(const Json& j, ParseContext& c) {
        if (!j.is_boolean()) c.fail("expected true or false, found " + jsonTypeName(j));
        bool v = j.get<bool>();
        return [v](bool& out, BuildContext&) { out = v; };
    }
    static Json sample() { return true; }
    static Json write(bool v) { return v; }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static Binder<I> parse(const Json& j, ParseContext& c) {
        if (!j.is_number_integer()) c.fail("expected a whole number, found " + jsonTypeName(j));
        bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= static_cast<unsigned long long>(
                                                                               std::numeric_limits<I>::max())
                                           : j.get<long long>() >= static_cast<long long>(std::numeric_limits<I>::min()) &&
                                                 j.get<long long>() <= static_cast<long long>(std::numeric_limits<I>::max());
        if (!fits) c.fail("number out of range");
        I v = j.get<I>();
        return [v](I& out, BuildContext&) { out = v; };
    }
    static Json sample() { return 7; }
    static Json write(I v) { return v; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static Binder<F> parse(const Json& j, ParseContext& c) {
        if (!j.is_number()) c.fail("expected a number, found " + jsonTypeName(j));
        F v = numberAs<F>(j, c);
        return [v](F& out, BuildContext&) { out = v; };
    }
    static Json sample() { return 2.5; }
    static Json write(F v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static Binder<std::string> parse(const Json& j, ParseContext& c) {
        if (!j.is_string()) c.fail("expected a text, found " + jsonTypeName(j));
        std::string v = j.get<std::string>();
        return [v](std::string& out, BuildContext&) { out = v; };
    }
    static Json sample() { return "sample text"; }
    static Json write(const std::string& v) { return v; }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static Binder<E> parse(const Json& j, ParseContext& c) {
        std::optional<E> v;
        if (j.is_string()) v = enumFromName<E>(j.get<std::string>());
        else if (j.is_number_integer()) v = enumFromNumber<E>(j.get<long long>());
        else c.fail("expected an enumeration name or number, found " + jsonTypeName(j));
        if (!v) {
            std::string names;
            for (auto& [n, value] : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(n);
            c.fail("unknown value " + j.dump() + " (one of " + names + ")");
        }
        E value = *v;
        return [value](E& out, BuildContext&) { out = value; };
    }
    // The last value: seldom the default.
    static Json sample() { return std::string(std::end(EnumNames<E>::values)[-1].first); }
    static Json write(E v) { return enumName(v); }
};

template <>
struct FieldCodec<Vec2> {
    static Binder<Vec2> parse(const Json& j, ParseContext& c) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            c.fail("expected [x, y], found " + jsonTypeName(j));
        Vec2 v{numberAs<float>(j[0], c), numberAs<float>(j[1], c)};
        return [v](Vec2& out, BuildContext&) { out = v; };
    }
    static Json sample() { return Json::array({1.5, -2.5}); }
    static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static Binder<Vec3> parse(const Json& j, ParseContext& c) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            c.fail("expected [x, y] or [x, y, z], found " + jsonTypeName(j));
        for (auto& e : j)
            if (!e.is_number()) c.fail("expected numbers in [x, y, z]");
        Vec3 v{numberAs<float>(j[0], c), numberAs<float>(j[1], c), j.size() == 3 ? numberAs<float>(j[2], c) : 0.0f};
        return [v](Vec3& out, BuildContext&) { out = v; };
    }
    static Json sample() { return Json::array({1.5, -2.5, 4}); }
    static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static Binder<std::vector<V>> parse(const Json& j, ParseContext& c) {
        if (!j.is_array()) c.fail("expected a list, found " + jsonTypeName(j));
        std::vector<Binder<V>> items;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ParseContext::Scope scope(c, "[" + std::to_string(i) + "]");
            items.push_back(FieldCodec<V>::parse(j[i], c));
        }
        return [items](std::vector<V>& out, BuildContext& b) {
            out.assign(items.size(), V{});
            for (std::size_t i = 0; i < items.size(); ++i) items[i](out[i], b);
        };
    }
    static Json sample()
        requires SampledCodec<V>
    {
        return Json::array({FieldCodec<V>::sample(), FieldCodec<V>::sample()});
    }
    static Json write(const std::vector<V>& v)
        requires WritableCodec<V>
    {
        Json out = Json::array();
        for (auto& item : v) out.push_back(FieldCodec<V>::write(item));
        return out;
    }
};

// A plain record with described fields: a JSON object of its members.
template <DescribedRecord R>
struct FieldCodec<R> {
    static Binder<R> parse(const Json& j, ParseContext& c) {
        if (!j.is_object()) c.fail("expected an object, found " + jsonTypeName(j));
        static const FieldList<R> fields = [] {
            FieldList<R> f;
            R::describeFields(f);
            return f;
        }();
        auto setters = parseFields(fields, j, c);
        return [setters](R& out, BuildContext& b) {
            for (auto& s : setters) s(out, b);
        };
    }
};

// A reference to an object of the same file: "#id", or null for none.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static Binder<Ref<SceneObject>> parse(const Json& j, ParseContext& c);
};

// Helpers for component references, defined with the registry.
namespace detail {
struct ComponentRefTarget {
    std::string id;
    std::string typeName;  // empty: the first component of the wanted type
};
ComponentRefTarget parseComponentRef(const Json& j, ParseContext& c, const std::function<bool(const Component&)>& isWanted,
                                     const char* wantedName);
// "@Name": the template is read now and checked to carry the wanted component on its root; the
// function returned builds one instance (when the file is built) and gives that component.
std::function<Component*()> parseTemplateComponentRef(const Json& j, ParseContext& c,
                                                      const std::function<bool(const Component&)>& isWanted,
                                                      const char* wantedName);
Component* resolveComponentRef(const ComponentRefTarget& t, BuildContext& b,
                               const std::function<bool(const Component&)>& isWanted);
}  // namespace detail

// A reference to a component of an object of the same file: "#id/Type", or "#id" for the
// object's first component of the field's type; null for none. "@Name" builds the template of
// that name with the file and refers to the component on its root (a canvas the program brings).
template <class T>
    requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static Binder<Ref<T>> parse(const Json& j, ParseContext& c) {
        if (j.is_null()) return [](Ref<T>& out, BuildContext&) { out.reset(); };
        auto isWanted = [](const Component& comp) {
            if constexpr (std::is_same_v<T, Component>) return (void)comp, true;  // any component
            else return dynamic_cast<const T*>(&comp) != nullptr;
        };
        const char* wanted = "component";
        if constexpr (requires { T::ClassName; }) wanted = T::ClassName.data();
        if (j.is_string() && j.get<std::string>().rfind('@', 0) == 0) {
            auto build = detail::parseTemplateComponentRef(j, c, isWanted, wanted);
            return [build](Ref<T>& out, BuildContext&) { out = Ref<T>(dynamic_cast<T*>(build())); };
        }
        auto target = detail::parseComponentRef(j, c, isWanted, wanted);
        return [target, isWanted](Ref<T>& out, BuildContext& b) {
            out = Ref<T>(dynamic_cast<T*>(detail::resolveComponentRef(target, b, isWanted)));
        };
    }
};

}  // namespace platform

#pragma once
// A field of a described type read and stored through member functions, for a value whose
// changes the owner must hear of (a setter that tells others). In describeFields:
//
//   property<Vec2>(f, "anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin).note("...");
//
// A file's value is read over the current one and handed to the setter; the reference shows the
// getter's value, as for a plain field.

#include <string>
#include <type_traits>
#include <utility>

#include "platform/reflection/FieldInfo.h"
#include "platform/reflection/Fields.h"

namespace platform {

template <class V, class Owner, class Base>
    requires std::is_base_of_v<Base, Owner>
FieldList<Owner>& property(FieldList<Owner>& f, std::string name, V (Base::*get)() const, void (Base::*set)(V)) {
    using Entry = typename FieldList<Owner>::Entry;
    using Setter = typename FieldList<Owner>::Setter;
    Entry e{std::move(name),
            [get, set](const Json& j, ParseContext& c) -> Setter {
                Binder<V> bind = FieldCodec<V>::parse(j, c);
                return [get, set, bind](Owner& o, BuildContext& b) {
                    V value = (o.*get)();
                    bind(value, b);
                    (o.*set)(std::move(value));
                };
            },
            nullptr, nullptr, fieldTypeName<V>(), [get](const Owner& o) { return fieldValueText((o.*get)()); }};
    if constexpr (SampledCodec<V>) e.sample = [] { return Json(FieldCodec<V>::sample()); };
    if constexpr (WritableCodec<V>) e.read = [get](const Owner& o) { return Json(FieldCodec<V>::write((o.*get)())); };
    f.entries.push_back(std::move(e));
    return f;
}

}  // namespace platform

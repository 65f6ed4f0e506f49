#pragma once
// The component types scene files can name: exact class name, factory and authored fields.
//
//   PLATFORM_REGISTER_COMPONENT(GlobalInit)   // once, in the component's .cpp

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace platform {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    FieldList<Component> fields;
    // Checks across fields (a grid's rows × cols under its cap), from the type's own
    // `static void checkFields(const Json&, ParseContext&)`; may be empty.
    std::function<void(const Json&, ParseContext&)> checkFields;

    // A default-made instance, for type tests while a file is checked (never attached).
    const Component& prototype() const;

private:
    mutable std::once_flag prototypeOnce_;
    mutable std::unique_ptr<Component> prototype_;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    void add(std::unique_ptr<ComponentType> type);
    const ComponentType* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
};

template <class C>
struct ComponentRegistrar {
    ComponentRegistrar() {
        auto type = std::make_unique<ComponentType>();
        type->name = std::string(C::ClassName);
        type->create = [] { return std::unique_ptr<Component>(new C()); };
        if constexpr (requires(FieldList<C>& f) { C::describeFields(f); }) {
            FieldList<C> own;
            C::describeFields(own);
            for (auto& e : own.entries) {
                auto parse = e.parse;
                type->fields.entries.push_back(
                    {e.name, [parse](const Json& j, ParseContext& c) -> FieldList<Component>::Setter {
                         auto set = parse(j, c);
                         return [set](Component& comp, BuildContext& b) { set(static_cast<C&>(comp), b); };
                     }});
            }
        }
        if constexpr (requires(const Json& j, ParseContext& c) { C::checkFields(j, c); })
            type->checkFields = [](const Json& j, ParseContext& c) { C::checkFields(j, c); };
        TypeRegistry::instance().add(std::move(type));
    }
};

}  // namespace platform

#define PLATFORM_CONCAT_INNER(a, b) a##b
#define PLATFORM_CONCAT(a, b) PLATFORM_CONCAT_INNER(a, b)
#define PLATFORM_REGISTER_COMPONENT(Type) \
    static const ::platform::ComponentRegistrar<Type> PLATFORM_CONCAT(componentRegistrar_, __LINE__){};

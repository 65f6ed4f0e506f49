#pragma once
// The component types scene files can name: exact class name, factory and authored fields.
//
// A component declares itself once, in its class: PLATFORM_COMPONENT(Name) gives its type and
// scene-file name, an optional `describeFields` its fields, an optional `checkContent` what the
// content check asks of it beyond them (platform/reflection/ContentCheck.h). Each layer lists its
// types in one function: registerPlatformTypes (platform/scene/PlatformTypes.cpp) for the
// engine's, app::registerSystem (app/SystemRegistration.cpp) for the system's:
//
//   registry.add<GlobalInit>();
//   registry.addContentCheck<ui::Slider>(checkSlider);  // a rule of a layer above the type's
//
// Every engine owns a registry, made at its construction with the platform's types; the program
// and the test harness add the system's right after. Lookups are thread-safe (the asynchronous
// scene load reads the registry on a worker thread); adding is for the frame thread at start-up.

#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflection/Fields.h"
#include "platform/reflection/ContentCheck.h"

namespace platform {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    FieldList<Component> fields;
    // What the type is for, in one line (its describeFields' `purpose`); may be empty.
    std::string purpose = {};
    // Checks across fields (a grid's rows × cols under its cap), from the type's own
    // `static void checkFields(const Json&, ParseContext&)`; may be empty.
    std::function<void(const Json&, ParseContext&)> checkFields;
    // What the content check asks of an authored component of this type, in order: the type's
    // own `checkContent` first, then those other layers add.
    std::vector<ContentCheck> contentChecks;

    // A default-made instance, for type tests while a file is checked (never attached).
    const Component& prototype() const;

private:
    mutable std::once_flag prototypeOnce_;
    mutable std::unique_ptr<Component> prototype_;
};

class TypeRegistry {
public:
    // Makes a registry holding the platform's component types.
    TypeRegistry();

    // The running engine's registry (without an engine: one with the platform's types).
    // Any thread may call it while an engine runs.
    static TypeRegistry& instance();

    // Registers component type C under its class name with its described fields;
    // std::logic_error when a type of that name is registered already.
    template <class C>
    void add();
    // Registers a type made by hand; std::logic_error when its name is taken.
    void add(std::unique_ptr<ComponentType> type);
    // Adds a content check to the registered type C, after the ones it has; std::logic_error
    // when C is not registered (a check bound to no type would never run).
    template <class C>
    void addContentCheck(ContentCheck check) {
        addContentCheck(C::ClassName, std::move(check));
    }
    // The type of this exact class name, or null when none is registered.
    const ComponentType* find(std::string_view name) const;
    // Every registered name, sorted.
    std::vector<std::string> names() const;

private:
    void addContentCheck(std::string_view type, ContentCheck check);

    std::vector<std::unique_ptr<ComponentType>> types_;
};

// Registers the engine layer's component types (platform/scene/PlatformTypes.cpp).
void registerPlatformTypes(TypeRegistry& registry);

template <class C>
void TypeRegistry::add() {
    auto type = std::make_unique<ComponentType>();
    type->name = std::string(C::ClassName);
    type->create = [] { return std::unique_ptr<Component>(new C()); };
    if constexpr (requires(FieldList<C>& f) { C::describeFields(f); }) {
        FieldList<C> own;
        C::describeFields(own);
        for (auto& e : own.entries) {
            auto parse = e.parse;
            FieldList<Component>::Entry entry{e.name,
                                              [parse](const Json& j, ParseContext& c) -> FieldList<Component>::Setter {
                                                  auto set = parse(j, c);
                                                  return [set](Component& comp, BuildContext& b) {
                                                      set(static_cast<C&>(comp), b);
                                                  };
                                              },
                                              e.sample, nullptr, e.type, nullptr, e.note, e.byDefault};
            if (auto read = e.read)
                entry.read = [read](const Component& comp) { return read(static_cast<const C&>(comp)); };
            if (auto text = e.valueText)
                entry.valueText = [text](const Component& comp) { return text(static_cast<const C&>(comp)); };
            type->fields.entries.push_back(std::move(entry));
        }
        type->purpose = own.purposeText;
    }
    if constexpr (requires(const Json& j, ParseContext& c) { C::checkFields(j, c); })
        type->checkFields = [](const Json& j, ParseContext& c) { C::checkFields(j, c); };
    if constexpr (requires { &C::checkContent; }) {
        // A check of another form would be left out without a word.
        static_assert(requires(const CheckedComponent& c, ContentReport& r, const ContentChecker& k) {
            { C::checkContent(c, r, k) } -> std::same_as<void>;
        }, "checkContent takes (const CheckedComponent&, ContentReport&, const ContentChecker&)");
        type->contentChecks.push_back(&C::checkContent);
    }
    add(std::move(type));
}

}  // namespace platform

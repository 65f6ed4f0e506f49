/*
 * Keeps the component types by exact name and checks the references that scene fields make to
 * objects and components. References are handled in two steps: the parse functions test them
 * against the ids and type names gathered from the file, and the lookup of the real object waits
 * for the BuildContext, when the objects exist.
 */
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ModuleStates.h"

namespace platform {

// Made on first use, and call_once lets several threads ask at the same time. If create throws,
// the flag stays unset and the next call tries again.
const Component& ComponentType::prototype() const {
    std::call_once(prototypeOnce_, [this] { prototype_ = create(); });
    return *prototype_;
}

TypeRegistry::TypeRegistry() { registerPlatformTypes(*this); }

TypeRegistry& TypeRegistry::instance() { return currentContext().get<TypeRegistry>(); }

void detail::makeTypeRegistry(EngineContext& context) { context.emplace<TypeRegistry>(); }
const detail::ModuleStateMaker typeRegistryState(detail::StateRank::TypeRegistry, detail::makeTypeRegistry);

void TypeRegistry::add(std::unique_ptr<ComponentType> type) {
    // Names must be unique because find stops at its first match.
    if (find(type->name)) throw std::logic_error("Component type registered twice: " + type->name);
    types_.push_back(std::move(type));
}

// The type has to be registered before its checks; they are kept in the order they were added.
void TypeRegistry::addContentCheck(std::string_view name, ContentCheck check) {
    for (auto& t : types_)
        if (t->name == name) {
            t->contentChecks.push_back(std::move(check));
            return;
        }
    throw std::logic_error("Content check for a component type that is not registered: " + std::string(name));
}

// The registry keeps ownership. Each type is allocated separately, so a returned pointer stays
// valid when more types are added.
const ComponentType* TypeRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    std::sort(out.begin(), out.end());
    return out;
}

// --- field helpers that need the registry ----------------------------------------------------------

namespace {
// Strips the "#" but leaves any "/" part for the caller: "#door/Hinge" gives "door/Hinge". A lone
// "#" is refused.
std::string referencedId(const Json& j, ParseContext& c) {
    if (!j.is_string()) c.fail("expected a reference \"#id\", found " + jsonTypeName(j));
    std::string s = j.get<std::string>();
    if (s.size() < 2 || s[0] != '#') c.fail("expected a reference \"#id\", found \"" + s + "\"");
    return s.substr(1);
}
}  // namespace

// Null clears the reference. Otherwise the id is checked now and captured, and the object is
// looked up only when the binder runs, since it has not been built yet.
Binder<Ref<SceneObject>> FieldCodec<Ref<SceneObject>>::parse(const Json& j, ParseContext& c) {
    if (j.is_null()) return [](Ref<SceneObject>& out, BuildContext&) { out.reset(); };
    std::string id = referencedId(j, c);
    if (id.find('/') != std::string::npos) c.fail("expected an object reference \"#id\", found \"#" + id + "\"");
    if (!c.componentsById || !c.componentsById->count(id)) c.fail("no object with id \"" + id + "\" in this file");
    return [id](Ref<SceneObject>& out, BuildContext& b) { out = Ref<SceneObject>(b.object(id)); };
}

namespace detail {

ComponentRefTarget parseComponentRef(const Json& j, ParseContext& c, const std::function<bool(const Component&)>& isWanted,
                                     const char* wantedName) {
    std::string ref = referencedId(j, c);
    ComponentRefTarget target;
    // "#door/Hinge" gives the id "door" and the type "Hinge". "#door" has no slash, so the whole
    // text is the id and the type stays empty; "#door/" ends up the same.
    auto slash = ref.find('/');
    target.id = ref.substr(0, slash);
    if (slash != std::string::npos) target.typeName = ref.substr(slash + 1);
    if (!c.componentsById || !c.componentsById->count(target.id))
        c.fail("no object with id \"" + target.id + "\" in this file");
    const auto& types = c.componentsById->at(target.id);
    // The names come unchecked from the file, so one may not be registered; it then simply does
    // not match, and parseComponent reports it when it reaches that component.
    auto matches = [&](const std::string& name) {
        const ComponentType* t = TypeRegistry::instance().find(name);
        return t && isWanted(t->prototype());
    };
    // What the object does have, so that the message says what to write instead.
    auto has = [&] {
        if (types.empty()) return std::string(" (it has no components)");
        std::string list;
        for (auto& t : types) list += (list.empty() ? "" : ", ") + t;
        return " (it has: " + list + ")";
    };
    // A field of an interface type has no class name to give ("component"): the message says
    // what kind of component it takes instead of "component component".
    const std::string wanted = std::string(wantedName) == "component" ? std::string("component of the field's type")
                                                                      : std::string(wantedName) + " component";
    // A named type must be on the object and also be of the wanted kind. Without a name, one
    // fitting component is enough; if several fit, resolveComponentRef takes the first.
    if (!target.typeName.empty()) {
        if (std::find(types.begin(), types.end(), target.typeName) == types.end())
            c.fail("object \"" + target.id + "\" has no " + target.typeName + " component" + has());
        if (!matches(target.typeName)) c.fail(target.typeName + " is not a " + wantedName);
    } else if (std::none_of(types.begin(), types.end(), matches)) {
        c.fail("object \"" + target.id + "\" has no " + wanted + has());
    }
    return target;
}

// Applies the same rule to the built object as the check did to the file: an empty type name
// accepts any wanted component, otherwise the name must match exactly. The result is null when the
// object or a fitting component is not found, and the object keeps ownership.
Component* resolveComponentRef(const ComponentRefTarget& t, BuildContext& b,
                               const std::function<bool(const Component&)>& isWanted) {
    SceneObject* o = b.object(t.id);
    if (!o) return nullptr;
    for (auto& comp : o->components())
        if ((t.typeName.empty() || comp->typeName() == t.typeName) && isWanted(*comp)) return comp.get();
    return nullptr;
}

}  // namespace detail

}  // namespace platform

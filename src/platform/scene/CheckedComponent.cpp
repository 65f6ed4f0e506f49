/*
 * Lookups in a component's authored JSON that treat a missing, null or wrongly typed member as not
 * given, so a check gets its fallback instead of an exception.
 */
#include "platform/scene/CheckedComponent.h"

namespace platform {

const Json* CheckedComponent::member(const char* name) const {
    auto it = json->find(name);
    return it == json->end() || it->is_null() ? nullptr : &*it;
}

double CheckedComponent::number(const char* name, double fallback) const {
    const Json* j = member(name);
    return j && j->is_number() ? j->get<double>() : fallback;
}

bool CheckedComponent::flag(const char* name, bool fallback) const {
    const Json* j = member(name);
    return j && j->is_boolean() ? j->get<bool>() : fallback;
}

}  // namespace platform

/*
 * Words the errors of scene-file parsing: codecs put jsonTypeName's text after "found", and fail
 * throws it with the file, object and current field path.
 */
#include "platform/reflection/Fields.h"

namespace platform {

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a number";
        // The JSON parser stores 7 as unsigned and -7 as signed; both read alike here.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        default: return "a value";
    }
}

void ParseContext::fail(const std::string& message) const { throw SceneError(file, object, fieldPath(), message); }

std::string ParseContext::fieldPath() const {
    std::string out;
    for (auto& p : path) {
        // An index part attaches without a dot: "keys", "[2]", "time" give "keys[2].time".
        if (!out.empty() && p.front() != '[') out += '.';
        out += p;
    }
    return out;
}

}  // namespace platform

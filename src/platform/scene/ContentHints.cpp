/*
 * Turns a scene error into a message that may suggest the name the author meant. explainSceneError
 * takes the bare text from messageOf, picks the list of known names that fits the fault, and lets
 * nearestName search it by edit distance. The kind of fault is told by the message's wording and
 * the shape of the field path, so the strings compared here must match those the errors are thrown
 * with. An error that fits no case keeps its message unchanged.
 */
#include "platform/scene/ContentHints.h"

#include <algorithm>
#include <cctype>

#include "platform/reflection/SceneError.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/detail/FieldPath.h"

namespace platform {

namespace {

const std::vector<std::string> kObjectMembers = {"id",       "name",  "parent",     "active",    "position",
                                                 "rotation", "scale", "persistent", "components"};

std::size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the edit-distance table is enough: after round i, row[j] is the distance between
    // the first i characters of a and the first j of b.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] must be saved before it is overwritten, as it is the diagonal of the
            // next column.
            std::size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string messageOf(const SceneError& e) {
    std::string full = e.what();
    // The same error with an empty message gives the length of the part to cut, so the format of
    // what() need not be known here.
    std::string prefix = SceneError(e.file(), e.object(), e.field(), "").what();
    return full.size() >= prefix.size() ? full.substr(prefix.size()) : full;
}

std::string nearestName(const std::string& name, const std::vector<std::string>& candidates) {
    std::string best;
    // One above the greatest distance accepted: a 5-letter name allows 2 edits, a 12-letter name
    // 4. The strict test below keeps the earlier candidate on a tie.
    std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (auto& c : candidates) {
        std::size_t d = editDistance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

std::string explainSceneError(const SceneError& error) {
    using detail::isIndex;
    std::string message = messageOf(error);
    auto parts = detail::splitPath(error.field());
    if (parts.empty()) return message;
    std::vector<std::string> known;
    if (message == "unknown field" && parts.size() == 4 && parts[0] == "components" && isIndex(parts[1])) {
        if (const ComponentType* type = TypeRegistry::instance().find(parts[2]))
            for (auto& e : type->fields.entries) known.push_back(e.name);
        // Joins the type's own fields as a candidate, and is the only one when the type is not
        // found.
        known.push_back("enabled");
    } else if (message == "unknown member of an object" && parts.size() == 1) {
        known = kObjectMembers;
    } else if (message.rfind("unknown component type", 0) == 0 && parts.size() == 3 && parts[2] == "type") {
        // The path ends in "type" here, so the mistyped name is cut from between the message's
        // quotes and put in its place for the search.
        auto begin = message.find('"'), end = message.rfind('"');
        if (begin != std::string::npos && end > begin)
            known = TypeRegistry::instance().names(),
            parts.back() = message.substr(begin + 1, end - begin - 1);
    } else {
        return message;
    }
    std::string nearest = nearestName(parts.back(), known);
    return nearest.empty() ? message : message + " (did you mean \"" + nearest + "\"?)";
}

}  // namespace platform

#pragma once
// The hints the content checker adds to what it reports: the nearest known name to a mistyped one.

#include <string>
#include <vector>

namespace platform {

class SceneError;

// The nearest of `candidates` to `name` by edit distance, or empty when none is near enough
// to be a likely typing mistake.
std::string nearestName(const std::string& name, const std::vector<std::string>& candidates);

// A scene error's own message, without the file, object and field it names.
std::string messageOf(const SceneError& e);

// A scene error's message with a hint added where one helps: the nearest known field name for an
// unknown field or member.
std::string explainSceneError(const SceneError& error);

}  // namespace platform

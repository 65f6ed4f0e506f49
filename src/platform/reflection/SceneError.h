/*
 * Carries the place of a content fault in two forms: one readable message for what(), and the
 * separate file, object and field for code that handles the error.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A fault in authored content, naming the file, the object and the field.
class SceneError : public std::runtime_error {
public:
    // The base is initialised first, so compose reads the three strings before they are moved into
    // the members.
    SceneError(std::string file, std::string object, std::string field, const std::string& message)
        : std::runtime_error(compose(file, object, field, message)),
          file_(std::move(file)), object_(std::move(object)), field_(std::move(field)) {}

    const std::string& file() const { return file_; }
    const std::string& object() const { return object_; }
    const std::string& field() const { return field_; }

private:
    static std::string compose(const std::string& file, const std::string& object, const std::string& field,
                               const std::string& message) {
        std::string text = file;
        // Empty parts are left out: file "a.json", no object, field "rect" and message "bad" give
        // "a.json: field 'rect': bad".
        if (!object.empty()) text += ": object '" + object + "'";
        if (!field.empty()) text += ": field '" + field + "'";
        return text + ": " + message;
    }
    std::string file_, object_, field_;
};

}  // namespace platform

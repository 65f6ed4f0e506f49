/*
 * Gathers content faults, each once, and formats them for people and editors. error and warning
 * both pass through add, which compares issues by the string text() gives; line() is made from
 * that same string with the level put in.
 */
#include "platform/scene/ContentReport.h"

#include <algorithm>

namespace platform {

std::string ContentIssue::text() const {
    std::string out = file;
    if (!object.empty()) out += ": object '" + object + "'";
    // product.json holds members; scene files hold objects with fields.
    if (!field.empty()) out += (file == "product.json" ? ": member '" : ": field '") + field + "'";
    return out + ": " + message;
}

std::string ContentIssue::line() const {
    // text() starts with the file, so cutting it off and dropping the ": " leaves room for the
    // level: "a.json: object 'o': bad" becomes "a.json: error: object 'o': bad".
    std::string rest = text().substr(file.size());
    if (rest.rfind(": ", 0) == 0) rest.erase(0, 2);
    return (file.empty() ? std::string() : file + ": ") + (level == Level::Error ? "error: " : "warning: ") + rest;
}

void ContentReport::error(std::string file, std::string object, std::string field, std::string message) {
    add({ContentIssue::Level::Error, std::move(file), std::move(object), std::move(field),
         std::move(message)});
}

void ContentReport::warning(std::string file, std::string object, std::string field, std::string message) {
    add({ContentIssue::Level::Warning, std::move(file), std::move(object), std::move(field),
         std::move(message)});
}

void ContentReport::add(ContentIssue issue) {
    // The text leaves out the level, so an error and a warning that read alike count as one and
    // the first added stays.
    if (!seen_.insert(issue.text()).second) return;
    issues_.push_back(std::move(issue));
}

std::size_t ContentReport::errors() const {
    return static_cast<std::size_t>(std::count_if(
        issues_.begin(), issues_.end(), [](auto& i) { return i.level == ContentIssue::Level::Error; }));
}

std::size_t ContentReport::warnings() const { return issues_.size() - errors(); }

}  // namespace platform

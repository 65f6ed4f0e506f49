/*
 * Turns the text of an areas file into typed areas in two passes. The first parses it to a plain
 * JSON tree and checks that tree member by member, stopping at the first fault and naming it by
 * its path. Only a text that passes is parsed a second time by the record reader, which builds the
 * result. readFile() puts the file read in front of this and keeps faults of the file apart from
 * faults in its text.
 */
#include "magazine/AreasFile.h"

#include <nlohmann/json.hpp>

#include "platform/json/JsonDocument.h"
#include "platform/json/ContentLimits.h"

namespace AreasFile {

namespace {

// Returns false in every case, so that a check can report and leave in one `return`; a null
// `error` just drops the message.
bool fail(std::string* error, const std::string& member, const std::string& why) {
    if (error) *error = member + ": " + why;
    return false;
}

// `optional` forgives only an absent member: one that is there with another type still fails. With
// `nonNegative`, 0 passes and -0.5 does not.
bool checkNumber(const nlohmann::json& o, const char* name, const std::string& at, bool optional, bool nonNegative,
                 std::string* error) {
    auto it = o.find(name);
    // For an optional member the `||` stops before fail() runs, so `error` stays untouched.
    if (it == o.end()) return optional || fail(error, at + "." + name, "missing (a number)");
    if (!it->is_number()) return fail(error, at + "." + name, "must be a number");
    if (nonNegative && it->get<double>() < 0) return fail(error, at + "." + name, "a size must not be negative");
    return true;
}

bool check(const nlohmann::json& root, std::string* error) {
    if (!root.is_object()) return fail(error, "(root)", "the areas file must hold a JSON object");
    auto areas = root.find("Areas");
    if (areas == root.end()) return fail(error, "Areas", "missing (an array of areas)");
    if (!areas->is_array()) return fail(error, "Areas", "must be an array of areas");
    // The count is tested before the loop, which bounds the work below; exactly kMaxPageAreas
    // areas still pass.
    if (areas->size() > platform::limits::kMaxPageAreas)
        return fail(error, "Areas",
                    std::to_string(areas->size()) + " areas are more than the cap of " +
                        std::to_string(platform::limits::kMaxPageAreas) + " areas of a page");
    for (std::size_t i = 0; i < areas->size(); ++i) {
        const auto& a = (*areas)[i];
        const std::string at = "Areas[" + std::to_string(i) + "]";
        if (!a.is_object()) return fail(error, at, "must be an object with \"Rect\" and \"Metadata\"");
        auto rect = a.find("Rect");
        if (rect == a.end()) return fail(error, at + ".Rect", "missing (an object)");
        if (!rect->is_object()) return fail(error, at + ".Rect", "must be an object");
        const std::string r = at + ".Rect";
        // The `||` chain stops at the first failing member, so a later one cannot overwrite its
        // message. x and y may be negative, width and height may not.
        if (!checkNumber(*rect, "x", r, false, false, error) || !checkNumber(*rect, "y", r, false, false, error) ||
            !checkNumber(*rect, "width", r, false, true, error) || !checkNumber(*rect, "height", r, false, true, error))
            return false;
        // "position" may be left out, and so may each of its coordinates, but what is there must
        // have the right type.
        if (auto pos = rect->find("position"); pos != rect->end()) {
            if (!pos->is_object()) return fail(error, r + ".position", "must be an object with \"x\", \"y\", \"z\"");
            for (const char* n : {"x", "y", "z"})
                if (!checkNumber(*pos, n, r + ".position", true, false, error)) return false;
        }
        auto meta = a.find("Metadata");
        if (meta == a.end()) return fail(error, at + ".Metadata", "missing (a text)");
        if (!meta->is_string()) return fail(error, at + ".Metadata", "must be a text");
    }
    return true;
}

}  // namespace

std::optional<VirtualRevistAreas> read(std::string_view text, std::string* error) {
    nlohmann::json root;
    try {
        // Nesting is capped as in every content file.
        root = nlohmann::json::parse(text.begin(), text.end(), [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // The throw leaves the parser at once and lands in the catch below, so a text nested
            // too deep is also reported under "(root): not JSON: ".
            if (static_cast<std::size_t>(depth) > platform::limits::kMaxJsonDepth)
                throw std::runtime_error("nested deeper than " + std::to_string(platform::limits::kMaxJsonDepth) + " levels");
            return true;
        });
    } catch (const std::exception& e) {
        if (error) *error = std::string("(root): not JSON: ") + e.what();
        return std::nullopt;
    }
    if (!check(root, error)) return std::nullopt;
    std::string why;
    auto areas = platform::json::fromJsonRecord<VirtualRevistAreas>(text, &why);
    // The reader's message goes through a local string, so `error` is written here only on
    // failure.
    if (!areas && error) *error = why;
    return areas;
}

std::string write(const VirtualRevistAreas& areas) { return platform::json::toJsonRecord(areas); }

std::optional<VirtualRevistAreas> readFile(const std::filesystem::path& file, std::string* error,
                                           std::string* unreadable) {
    std::optional<std::string> text;
    try {
        text = platform::json::readDocumentFile(file, file.string());
    } catch (const platform::json::DocumentError& e) {
        if (unreadable) *unreadable = e.reason();
        return std::nullopt;
    }
    // An empty result without an exception stands for a file that does not exist; it goes to
    // `unreadable` too, since no member can be named.
    if (!text) {
        if (unreadable) *unreadable = "no such file";
        return std::nullopt;
    }
    return read(*text, error);
}

}  // namespace AreasFile

/*
 * Stores each value as Base64 text in a file named after its key. SetKey, GetKey and Exists first
 * pass the name through normalise, so different spellings of a key can reach the same file. A name
 * it rejects throws to the caller, whereas file and decoding errors are logged and absorbed.
 */
#include "persistence/AndroidSecondaryStorage.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Utf8.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

namespace VetraUtils::Data {

using platform::storage::Files;

bool AndroidSecondaryStorage::IsAlphanumeric(const std::string& input) {
    if (input.empty()) return false;
    for (char c : input) {
        // Explicit ranges keep the test independent of the locale; bytes of non-ASCII letters fail
        // it.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// " my key " becomes "my_key". Only outer tabs and line ends are removed; one inside the name
// makes it throw, as does a name that is empty after trimming. Separators and dots are rejected
// too, so the result is a plain file name. showNormalised only chooses which spelling the error
// message quotes.
std::string AndroidSecondaryStorage::normalise(const std::string& name, bool showNormalised) {
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0, end = name.size();
    while (begin < end && isBlank(name[begin])) ++begin;
    while (end > begin && isBlank(name[end - 1])) --end;
    std::string normalised = name.substr(begin, end - begin);
    for (char& c : normalised)
        if (c == ' ') c = '_';
    if (!IsAlphanumeric(normalised))
        throw std::invalid_argument(
            "The key name '" + (showNormalised ? normalised : name) +
            "' contains non-alphanumeric characters. It must only contain A-Z, a-z, 0-9.");
    return normalised;
}

std::filesystem::path AndroidSecondaryStorage::pathOf(const std::string& normalisedName) {
    return platform::storage::Folders::persistentData() / normalisedName;
}

void AndroidSecondaryStorage::SetKey(const std::string& name, const std::string& value) {
    // Outside the try block, so a bad name reaches the caller instead of the log.
    const auto path = pathOf(normalise(name, true));
    try {
        Files::createDirectories(path.parent_path());
        // The value "abc" is stored as "YWJj".
        Files::writeAllText(path, platform::crypto::base64Encode(value));
    } catch (const std::exception& e) {
        platform::Log::error("Failed to write file " + path.string() + ": " + e.what());
    }
}

std::string AndroidSecondaryStorage::GetKey(const std::string& name, const std::string& defaultValue) {
    const auto path = pathOf(normalise(name, true));
    // An absent key is an ordinary case and returns the default without a log entry.
    if (!Files::exists(path)) return defaultValue;
    std::string content;
    try {
        content = Files::readAllText(path);
    } catch (const std::exception& e) {
        platform::Log::error("Failed to read file " + path.string() + ": " + e.what());
        return defaultValue;
    }
    try {
        // The value exactly as it was stored: a leading U+FEFF is a character of it.
        return platform::crypto::decodeUtf8(platform::crypto::base64Decode(content),
                                            platform::crypto::ByteOrderMark::Keep);
    } catch (const std::exception& e) {
        platform::Log::error("Failed to decode Base64 content from " + path.string() + ": " + e.what());
        return defaultValue;
    }
}

bool AndroidSecondaryStorage::Exists(const std::string& name) {
    // Tests only that the file is there; GetKey can still return its default if the content does
    // not decode.
    return Files::exists(pathOf(normalise(name, false)));
}

}  // namespace VetraUtils::Data

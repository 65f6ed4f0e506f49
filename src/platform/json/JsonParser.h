#pragma once
// The strict JSON parser of the document model.
//
// Strict on purpose: a save-file layer tells a doubly encrypted copy from a plain one by whether the
// first decryption parses, so anything that is not JSON (Base64 text among it) must be refused.
// Accepts RFC 8259 JSON with any value at the top level, a leading UTF-8 byte-order mark and
// surrounding white space; refuses comments, trailing commas, ill-formed UTF-8 and nesting deeper
// than kMaxDepth. A member that occurs twice keeps its first place and its last value.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json/JsonNode.h"
#include "platform/json/ContentLimits.h"

namespace platform::json {

inline constexpr std::size_t kMaxDepth = limits::kMaxJsonDepth;

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ParseError.
NodePtr parse(std::string_view text);
// Null when `text` is not JSON.
NodePtr tryParse(std::string_view text) noexcept;
bool isValid(std::string_view text) noexcept;

}  // namespace platform::json

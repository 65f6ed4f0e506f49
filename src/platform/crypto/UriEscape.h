#pragma once
// URI escaping of a data string: every byte of the UTF-8 text outside the unreserved set
// A-Z a-z 0-9 - _ . ~ becomes %XX with upper-case hexadecimal digits.

#include <string>
#include <string_view>

namespace platform::crypto {

std::string uriEscapeDataString(std::string_view text);

}  // namespace platform::crypto

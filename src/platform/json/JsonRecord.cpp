#include "platform/json/JsonRecord.h"

namespace platform::json::detail {

void writeFloatNumber(std::string& out, std::string text) {
    // JSON has no NaN or infinity; null reads back as 0.
    if (text == "NaN" || text == "Infinity" || text == "-Infinity")
        out += "null";
    else if (text == "-0")
        out += "-0.0";  // a JSON reader takes "-0" for the whole number 0 and loses the sign
    else
        out += text;
}

}  // namespace platform::json::detail

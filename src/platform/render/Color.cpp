/*
 * Reads a colour from a hex string or an array of three or four numbers. All checks happen while
 * parsing, so the returned binder only copies a finished value.
 */
#include "platform/render/Color.h"

#include <cctype>

namespace platform {

Binder<Color> FieldCodec<Color>::parse(const Json& j, ParseContext& c) {
    Color v;
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Starts after the '#'. The cast matters because isxdigit is undefined for negative char
        // values.
        for (std::size_t i = 1; hex && i < s.size(); ++i) hex = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (!hex) c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
        auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(s.substr(at, 2), nullptr, 16)); };
        // "#ff8000" gives 255, 128, 0 and, having no alpha digits, 255.
        v = Color::bytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so an array of three numbers is opaque.
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) c.fail("expected numbers in [r, g, b, a]");
            parts[i] = numberAs<float>(j[i], c);
            if (parts[i] < 0 || parts[i] > 1) c.fail("colour components lie between 0 and 1");
        }
        v = {parts[0], parts[1], parts[2], parts[3]};
    } else {
        c.fail("expected a colour [r, g, b, a] or \"#rrggbb\", found " + jsonTypeName(j));
    }
    // Captured by value, as v ends with this call.
    return [v](Color& out, BuildContext&) { out = v; };
}

}  // namespace platform

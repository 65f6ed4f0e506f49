/*
 * Holds the loading text's settings as a record that the JSON layer can read and write. Each
 * jsonFields tuple ties a JSON key to a member, and the nested position and colour records have
 * tuples of their own. The alignment exists twice, as the name stored in JSON and as the enum
 * handed to the renderer, and GetConfig brings them into line after parsing.
 */
#pragma once
// The loading text's wording and layout, from the text resource "loadingScreenTextConfig" or the
// built-in Romanian default.

#include <string>
#include <tuple>

#include "platform/json/JsonRecord.h"
#include "platform/text/TextLayout.h"

class LoadingScreenTextConfig {
public:
    struct Vector3 {
        float x = 0, y = 0, z = 0;
        static constexpr auto jsonFields() {
            using platform::json::field;
            return std::tuple{field("x", &Vector3::x), field("y", &Vector3::y), field("z", &Vector3::z)};
        }
    };
    // The alpha given here is not used by LoadingScreen, which creates the text at alpha 0 and
    // fades it itself.
    struct Rgba {
        float r = 0, g = 0, b = 0, a = 0;
        static constexpr auto jsonFields() {
            using platform::json::field;
            return std::tuple{field("r", &Rgba::r), field("g", &Rgba::g), field("b", &Rgba::b), field("a", &Rgba::a)};
        }
    };

    std::string Text;
    Vector3 Position;
    int FontSize = 0;
    float Width = 0;
    float Height = 0;
    Rgba TextColor;
    int SortingOrder = 0;
    std::string TextAlignment;

    // A new setting needs a member and an entry here; without the entry it is neither read from
    // the resource nor logged.
    static constexpr auto jsonFields() {
        using platform::json::field;
        using C = LoadingScreenTextConfig;
        return std::tuple{field("Text", &C::Text),          field("Position", &C::Position),
                          field("FontSize", &C::FontSize),  field("Width", &C::Width),
                          field("Height", &C::Height),      field("TextColor", &C::TextColor),
                          field("SortingOrder", &C::SortingOrder), field("TextAlignment", &C::TextAlignment)};
    }

    // Reads the resource anew on every call.
    static LoadingScreenTextConfig GetConfig();
    static LoadingScreenTextConfig builtInDefault();
    platform::TextAlignment GetAlignment() const { return alignment_; }

private:
    // Left out of jsonFields, so parsing leaves it at Center until GetConfig converts the
    // TextAlignment name. Code that changes the name later must set this as well.
    platform::TextAlignment alignment_ = platform::TextAlignment::Center;
};

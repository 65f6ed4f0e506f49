/*
 * Supplies the loading text's settings, either parsed from a JSON resource or built in. A missing
 * resource and an unreadable one both end in the default, so GetConfig reports problems through
 * the log and still returns a usable configuration.
 */
#include "navigation/LoadingScreenTextConfig.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

using platform::Log;

LoadingScreenTextConfig LoadingScreenTextConfig::builtInDefault() {
    LoadingScreenTextConfig c;
    c.Text = "Vă rugăm să așteptați!\nSe verifică fișierele...";
    c.Width = 16;
    c.Height = 2.5f;
    c.Position = {0, -3.5f, 0};
    c.FontSize = 11;
    c.SortingOrder = 5;
    c.TextColor = {1, 1, 1, 1};
    c.TextAlignment = "Center";
    // The enum is set by hand beside its name, because GetAlignment returns this member and does
    // not look at the string.
    c.alignment_ = platform::TextAlignment::Center;
    return c;
}

LoadingScreenTextConfig LoadingScreenTextConfig::GetConfig() {
    auto file = platform::Resources::get().find("loadingScreenTextConfig");
    if (file.empty()) {
        LoadingScreenTextConfig c = builtInDefault();
        Log::info(platform::json::toJsonRecord(c));
        return c;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = platform::json::fromJsonRecord<LoadingScreenTextConfig>(text.str(), &error);
    if (!parsed) {
        Log::warning("The loading text configuration cannot be read (" + error + "); using the default.");
        return builtInDefault();
    }
    LoadingScreenTextConfig c = *parsed;
    // The parser fills only the name, so the enum is derived from it here. An unknown name such as
    // "Middle" replaces both with Center, which keeps the two in agreement.
    if (auto alignment = platform::enumFromName<platform::TextAlignment>(c.TextAlignment)) {
        c.alignment_ = *alignment;
    } else {
        c.alignment_ = platform::TextAlignment::Center;
        c.TextAlignment = "Center";
        Log::warning("Invalid TextAlignment value, defaulting to Center");
    }
    return c;
}

/*
 * Parses a scene name by text search alone: parse strips "cap", cuts the rest at "game" and has
 * wholeNumber convert the pieces.
 */
#include "minigames/GameSceneName.h"

#include <charconv>

namespace {

std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "3x" yields 3 with ptr short
    // of the end; that test rejects it.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<GameSceneName> GameSceneName::parse(const std::string& sceneName) {
    std::string rest;
    for (std::size_t i = 0; i < sceneName.size();) {
        if (sceneName.compare(i, 3, "cap") == 0) {
            i += 3;
            continue;
        }
        rest += sceneName[i++];
    }
    const std::size_t split = rest.find("game");
    if (split == std::string::npos) return std::nullopt;
    // "cap3game2game5" becomes "3game2game5" and gives chapter 3, game 2.
    const std::size_t end = rest.find("game", split + 4);  // a third piece is not read
    auto game = wholeNumber(rest.substr(split + 4, end == std::string::npos ? std::string::npos : end - split - 4));
    if (!game) return std::nullopt;
    return GameSceneName{wholeNumber(rest.substr(0, split)), *game};
}

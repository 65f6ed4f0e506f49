#pragma once
// The one-shot movie request: made by whoever wants a movie played, taken once by the video
// screen.

#include <memory>
#include <string>

#include "platform/reflection/Enum.h"

class MovieConfig {
public:
    enum class MovieType { NORMAL = 0, STREAMING_ASSETS = 1 };

    std::string targetMovie;
    std::string targetScene;
    std::string prevScene;
    bool skipable = true;
    bool useLoadingScreen = false;
    bool showControlUI = false;
    bool showRestartAndContinue = false;
    bool useActionListForNavigation = false;
    MovieType type = MovieType::NORMAL;
    bool hideBackButton = false;

    // Makes a new request the pending one, replacing any request not yet taken.
    static void Create(std::string targetMovie, std::string targetScene, std::string prevScene, bool skipable,
                       bool useLoadingScreen, bool showControlUI, bool showRestartAndContinue,
                       bool useActionListForNavigation, MovieType type, bool hideBackButton);
    // The pending request, or none; a request is taken at most once.
    static std::shared_ptr<MovieConfig> Consume();
    static bool Exists();

    static std::shared_ptr<MovieConfig>& lastInstance();
};

template <>
struct platform::EnumNames<MovieConfig::MovieType> {
    static constexpr std::pair<std::string_view, MovieConfig::MovieType> values[] = {
        {"NORMAL", MovieConfig::MovieType::NORMAL}, {"STREAMING_ASSETS", MovieConfig::MovieType::STREAMING_ASSETS}};
};

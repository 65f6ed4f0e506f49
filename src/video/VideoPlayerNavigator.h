#pragma once
// What the video screen does when its movie ends or the user skips, goes back, restarts or
// continues.

#include <memory>
#include <string>

#include "interface/MovieConfig.h"
#include "platform/core/Component.h"

class VideoPlayerNavigator : public platform::Component {
public:
    // The request being played; set before any operation runs.
    std::shared_ptr<MovieConfig> config;

    virtual void doSkip() = 0;
    virtual void goBack() = 0;
    virtual void doContinue() = 0;
    virtual void doRestart() = 0;
    virtual void loadScene(const std::string& levelName) = 0;
    virtual void videoDone() = 0;
};

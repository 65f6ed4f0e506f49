#pragma once
// What the navigator needs of a loading screen.

#include <memory>

#include "platform/core/Event.h"
#include "platform/routine/AsyncOperation.h"

class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    // State 1 when the screen has become fully visible, 0 when it has faded out (the screen
    // removes itself right after).
    platform::Event<ILoadingScreen&, int> FadeDone;

    virtual void startFadeIn() = 0;
    // Waits for the scene load, then fades out.
    virtual void startFadeOut(std::shared_ptr<const platform::AsyncOperation> op) = 0;
    virtual void ShowLoadingText() = 0;
    virtual float getDuration() const = 0;
};

#pragma once
// The video screen's navigation: through the chapter play-list when the request says so,
// otherwise to the request's target and previous scenes. The screen leaves once: after the
// first operation that leaves, the others do nothing until the next request is set.

#include "video/VideoPlayerNavigator.h"

class DefaultVideoPlayerNavigator : public VideoPlayerNavigator {
    PLATFORM_COMPONENT(DefaultVideoPlayerNavigator)
public:
    // The movie has played to its end (or could not be played).
    void videoDone() override;
    // Continue, offered with restart after a game: as videoDone.
    void doContinue() override;
    void doRestart() override;
    void doSkip() override;
    void goBack() override;
    void loadScene(const std::string& levelName) override;

    // A new request: the screen may leave again.
    void setConfig(std::shared_ptr<MovieConfig> request);
    // Whether an operation has left the screen (or started the next play-list entry).
    bool left() const { return left_; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Where the video screen goes at a movie's end, on skip, back, restart and continue.");}

private:
    bool ready(const char* operation);
    // The chapter play-list moves on, or, without a current chapter, the home screen.
    void advancePlayList();
    bool left_ = false;
};

// The text form of a movie request, for the log.
std::string movieRequestText(const MovieConfig& request);

#pragma once
// How the running engine plays movies: with or without sound, and on which clock.

#include <filesystem>

namespace platform {

// Frame thread only.
struct VideoSettings {
    enum class Timing {
        // Repeatable runs (the engine waits for its asynchronous work) play on game time,
        // every other run in real time.
        Auto,
        // Played by the player in real time, with sound when `audio` says so.
        RealTime,
        // Played by the player as fast as it decodes, silent (tests, benchmarks); a frame of a
        // playing movie waits briefly for the next picture, so each picture is drawn once.
        Untimed,
        // Held still and moved to the game time's frame before each picture: the same picture at
        // the same game time however loaded the machine is. Silent.
        GameClock,
    };
    Timing timing = Timing::Auto;
    // Sound through the player's own output; off when headless unless asked for.
    bool audio = false;

    // The timing that Auto stands for in the running engine.
    Timing effectiveTiming() const;
    // The file of authorities trusted for streamed movies: the system's, together with the
    // network settings' own file when there is one.
    static std::filesystem::path authorityFile();

    static VideoSettings& current();
};

}  // namespace platform

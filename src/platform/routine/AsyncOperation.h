#pragma once
// Work that finishes later on the frame thread (a scene load, a web request). Routines can wait
// for one; the frame loop or the owning system marks it done. Frame thread only.

namespace platform {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    // Whether the work has ended (either way).
    bool isDone() const { return done_; }
    // How far the work is, 0 to 1.
    float progress() const { return progress_; }
    // Reports progress.
    void setProgress(float p) { progress_ = p; }
    // Marks the work done (progress 1); waiting routines resume at their next turn.
    void complete() {
        progress_ = 1.0f;
        done_ = true;
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
};

}  // namespace platform

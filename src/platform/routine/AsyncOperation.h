#pragma once
// Work that finishes later on the frame thread (a scene load, a web request). Routines can wait
// for one; the frame loop or the owning system marks it done.


namespace platform {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    void setProgress(float p) { progress_ = p; }
    void complete() {
        progress_ = 1.0f;
        done_ = true;
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
};

}  // namespace platform

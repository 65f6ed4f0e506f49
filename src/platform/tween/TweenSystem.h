#pragma once
// Runs the engine's tweens once per frame, after the routines, on scaled game time.
// Frame thread only.

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/Tween.h"

namespace platform {

class TweenSystem final : public EngineSystem {
public:
    // The running engine's tween system, added on first use.
    static TweenSystem& get();

    // Runs the tween from the next frame on.
    void add(std::shared_ptr<TweenCore> core);
    // Advances every active tween; an exception from one is logged and ends that tween's step.
    void advanceTweens(double deltaTime) override;
    // The number of tweens still running.
    std::size_t activeCount() const;
    // Every tween held, ended ones until they are dropped.
    const std::vector<std::shared_ptr<TweenCore>>& tweens() const { return tweens_; }

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace platform

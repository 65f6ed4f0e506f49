#pragma once
// Runs the engine's tweens once per frame, after the routines, on scaled game time.

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/Tween.h"

namespace platform {

class TweenSystem final : public EngineSystem {
public:
    // The running engine's tween system, added on first use.
    static TweenSystem& get();

    void add(std::shared_ptr<TweenCore> core);
    void advanceTweens(double deltaTime) override;
    std::size_t activeCount() const;
    const std::vector<std::shared_ptr<TweenCore>>& tweens() const { return tweens_; }

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace platform

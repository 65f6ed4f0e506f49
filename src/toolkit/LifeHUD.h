#pragma once
// A row of heart pictures, one per remaining life.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/reflection/ContentCheck.h"

class LifeHUD : public platform::Component {
    PLATFORM_COMPONENT(LifeHUD)
public:
    std::vector<platform::Ref<platform::SpriteRenderer>> hearts;
    std::int32_t _currentLifes = 0;

    // Takes a life and hides its heart; returns the lives left. Below 0 it stays at 0 and logs an
    // error. Frame thread only.
    std::int32_t decreaseLifes();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A row of hearts, one per remaining life.");
        f.field("hearts", &LifeHUD::hearts);
    }
    // What `magazine --check` asks of it beyond reading its fields (ToolkitChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void onCreate() override;
};

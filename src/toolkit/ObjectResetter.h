#pragma once
// Puts its object back where it started: the world position, local scale and rotation it had
// when it was created (or at the last GetOriginal), and its sprite's colour when ResetColor is set.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/render/Color.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/reflection/ContentCheck.h"

class ObjectResetter : public platform::Component {
    PLATFORM_COMPONENT(ObjectResetter)
public:
    bool ResetColor = false;

    // Records the object as it stands; std::runtime_error when ResetColor is set and the object
    // has no sprite renderer. Frame thread only, as is DoReset.
    void GetOriginal();
    void DoReset();

    platform::Vec3 originalPosition() const { return position_; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Puts its object back where, and as, it started.");
        f.field("ResetColor", &ObjectResetter::ResetColor);
    }
    // What `magazine --check` asks of it beyond reading its fields (ToolkitChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void onCreate() override;

private:
    platform::Vec3 position_{}, scale_{1, 1, 1}, euler_{};
    platform::Color color_ = platform::Color::white();
    platform::Ref<platform::SpriteRenderer> renderer_;
};

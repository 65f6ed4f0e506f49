#pragma once
// Shows a non-negative integer with one object sequence per digit, the most significant first.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "visual/ObjectSequence.h"

class ObjectSequenceNumberDisplay : public platform::Component {
    PLATFORM_COMPONENT(ObjectSequenceNumberDisplay)
public:
    bool AutoHideZero = true;
    std::vector<platform::Ref<ObjectSequence>> numbers;
    // The digit value that frame 0 of each digit sequence shows.
    std::int32_t spritesStartFrom = 0;
    std::int32_t currentNumber = 0;
    // Draw in the next frame even when the number is unchanged.
    bool reDraw = true;

    virtual void setNumber(std::int32_t number);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Shows a number with one object sequence per digit.");
        f.field("AutoHideZero", &ObjectSequenceNumberDisplay::AutoHideZero);
        f.field("numbers", &ObjectSequenceNumberDisplay::numbers);
        f.field("spritesStartFrom", &ObjectSequenceNumberDisplay::spritesStartFrom);
        f.field("currentNumber", &ObjectSequenceNumberDisplay::currentNumber);
        f.field("reDraw", &ObjectSequenceNumberDisplay::reDraw);
    }

protected:
    void update() override;

private:
    void draw(std::int32_t number);
    std::int32_t oldCurrentNumber = 0;
};

/*
 * Turns a number into one frame index per digit position. setNumber draws at once, while update
 * draws when currentNumber was written from outside or reDraw is set. A number that cannot be
 * shown leaves the digits and both stored numbers as they were.
 */
#include "visual/ObjectSequenceNumberDisplay.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void ObjectSequenceNumberDisplay::setNumber(std::int32_t number) {
    // Both must match: a currentNumber written from outside but not yet drawn still differs from
    // oldCurrentNumber.
    if (number == currentNumber && number == oldCurrentNumber) return;
    draw(number);
}

void ObjectSequenceNumberDisplay::draw(std::int32_t number) {
    if (number < 0) {
        platform::Log::warning("Cannot display " + std::to_string(number) + ". Value must be positive.");
        return;
    }
    std::string digits = std::to_string(number);
    // With no positions even one digit is too many, so numbers.back() below has an element to
    // return.
    if (digits.size() > numbers.size()) {
        platform::Log::warning("Cannot display " + digits + ". Maximum amount of digits is: " +
                               std::to_string(numbers.size()));
        return;
    }
    // Pads to one character per position, so digits[i] belongs to numbers[i]: 42 on four positions
    // becomes 0042.
    digits.insert(0, numbers.size() - digits.size(), '0');
    for (auto& n : numbers)
        if (n) n->sceneObject().setActive(true);
    bool shownAny = false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int d = digits[i] - '0';
        ObjectSequence* sequence = numbers[i].get();
        // Only zeros before the first other digit are hidden: 0105 hides the first position and
        // keeps the zero between 1 and 5.
        const bool shown = d != 0 || shownAny || !AutoHideZero;
        if (shown) shownAny = true;
        if (!sequence) continue;
        if (!shown) sequence->sceneObject().setActive(false);
        // With spritesStartFrom 1, digit 3 selects frame 2.
        sequence->setCurrentChildIndex(static_cast<std::int32_t>(d - spritesStartFrom));
    }
    if (!shownAny) {
        // Zero with hidden leading zeros: the last position shows frame 0.
        if (ObjectSequence* last = numbers.back().get()) {
            last->setCurrentChildIndex(std::int32_t{0});
            last->sceneObject().setActive(true);
        }
    }
    currentNumber = number;
    oldCurrentNumber = number;
}

void ObjectSequenceNumberDisplay::update() {
    // Returning here keeps reDraw set, so the draw takes place once there are positions.
    if (numbers.empty()) return;
    if (currentNumber != oldCurrentNumber || reDraw) draw(currentNumber);
    reDraw = false;
}

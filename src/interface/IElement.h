#pragma once
// What the chapter screen and the play-list compare: a kind (lesson or game) and a number.

#include <string>
#include <utility>

#include "platform/reflection/Enum.h"

enum class CapElementType { LESSON = 0, GAME = 1 };

template <>
struct platform::EnumNames<CapElementType> {
    static constexpr std::pair<std::string_view, CapElementType> values[] = {{"LESSON", CapElementType::LESSON},
                                                                            {"GAME", CapElementType::GAME}};
};

class IElement {
public:
    virtual ~IElement() = default;
    virtual CapElementType getElementType() const = 0;
    virtual int getElementID() const = 0;
    virtual bool isSameElementMetadata(const IElement* b) const = 0;
};

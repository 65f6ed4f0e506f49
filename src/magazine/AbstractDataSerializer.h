#pragma once
// Turns the drawn areas of a spread into the data written out for them.

#include <vector>

#include "magazine/VirtualRevistArea.h"

class DrawnArea;

class AbstractDataSerializer {
public:
    virtual ~AbstractDataSerializer() = default;
    virtual VirtualRevistAreas GetData(const std::vector<const DrawnArea*>& areas) = 0;
};

// The areas file the reader loads: one area per drawn area, in order, with its input's metadata.
class AreasFileSerializer : public AbstractDataSerializer {
public:
    VirtualRevistAreas GetData(const std::vector<const DrawnArea*>& areas) override;
};

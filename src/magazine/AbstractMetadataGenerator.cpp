/*
 * Labels drawn areas by page and position, and converts them into stored rectangles that keep
 * their metadata.
 */
#include "magazine/AbstractMetadataGenerator.h"

#include "magazine/AbstractDataSerializer.h"
#include "magazine/DrawnArea.h"

#include <cmath>

std::string VirtualBookMetadataGenerator::Generate(const DrawnArea& area, int leftPageNumber, int indexOnPage) {
    // With left page 4, the area at index 2 on the right side gets "5_3", since positions are
    // counted from 1 in the label.
    const int page = area.Side() == DrawAreaSide::Right ? leftPageNumber + 1 : leftPageNumber;
    return std::to_string(page) + "_" + std::to_string(indexOnPage + 1);
}

VirtualRevistAreas AreasFileSerializer::GetData(const std::vector<const DrawnArea*>& areas) {
    std::vector<VirtualRevistArea> out;
    for (const DrawnArea* a : areas) {
        const auto& r = a->AreaRect();
        // A rectangle drawn downwards or leftwards is stored by its lower-left corner.
        AreaRect rect(r.width < 0 ? r.x + r.width : r.x, r.height < 0 ? r.y + r.height : r.y, std::abs(r.width), std::abs(r.height));
        // For example, x 10 with width -4 has become x 6 with width 4 here.
        out.emplace_back(rect, a->Metadata());
    }
    return VirtualRevistAreas(std::move(out));
}

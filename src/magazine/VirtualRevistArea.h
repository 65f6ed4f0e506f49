/*
 * Holds areas as plain values, a rectangle with its metadata text, and groups them into one
 * collection per spread. The serializer reaches the members through the pointers listed in
 * jsonFields, while other code goes through the accessors.
 */
#pragma once
// One clickable area of a spread as the areas file holds it, and the areas of one spread.

#include <string>
#include <tuple>
#include <vector>

#include "magazine/AreaRect.h"

class VirtualRevistArea : public IAreaDefinition {
public:
    VirtualRevistArea() = default;
    VirtualRevistArea(AreaRect rect, std::string metadata) : rect_(rect), metadata_(std::move(metadata)) {}

    AreaRect Rect() const override { return rect_; }
    void setRect(AreaRect rect) { rect_ = rect; }
    const std::string& Metadata() const { return metadata_; }
    void setMetadata(std::string metadata) { metadata_ = std::move(metadata); }

    // The quoted names are the keys in the areas file; renaming one stops existing files from
    // matching, while the members can be renamed freely.
    static constexpr auto jsonFields() {
        using platform::json::field;
        return std::tuple{field("Rect", &VirtualRevistArea::rect_), field("Metadata", &VirtualRevistArea::metadata_)};
    }

    // Public for the serializer's member pointers.
    AreaRect rect_;
    std::string metadata_;
};

class VirtualRevistAreas : public IMetadataCollection<VirtualRevistArea> {
public:
    VirtualRevistAreas() = default;
    explicit VirtualRevistAreas(std::vector<VirtualRevistArea> areas) : areas_(std::move(areas)) {}

    // Returns a copy, so changing the result leaves the collection as it was; setAreas replaces
    // the list.
    std::vector<VirtualRevistArea> Areas() const override { return areas_; }
    void setAreas(std::vector<VirtualRevistArea> areas) { areas_ = std::move(areas); }

    static constexpr auto jsonFields() {
        using platform::json::field;
        return std::tuple{field("Areas", &VirtualRevistAreas::areas_)};
    }

    std::vector<VirtualRevistArea> areas_;
};

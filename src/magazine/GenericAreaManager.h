#pragma once
// An area manager: reads the areas of a page and makes a clickable area for each.

#include <vector>

#include "magazine/ClickablePageArea.h"
#include "platform/core/Component.h"

template <class CollectionType, class AreaType>
class GenericAreaManager : public platform::Component {
public:
    // The areas of the spread that holds the page, or none; the current areas go first.
    virtual std::optional<CollectionType> LoadPageMetadata(int pageNumber) = 0;
    // Destroys every area made and forgets them.
    virtual void Clear() = 0;
    // One area per entry, in order.
    virtual std::vector<ClickablePageArea*> CreatePageAreas(const CollectionType& areaCollection) = 0;
    virtual ClickablePageArea* CreatePageArea(const AreaType& area) = 0;
};

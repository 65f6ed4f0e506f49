#pragma once
// Reads the areas file of a spread ("{JsonPath}/Page{even page}.json") and makes its clickable
// areas. Given a reader, it follows its page changes: each shown spread gets its areas.
//
//   { "type": "DefaultAreaManager", "JsonPath": "magazine/areas", "reader": "#reader/VirtualRevista" }

#include <optional>
#include <string>
#include <vector>

#include "magazine/GenericAreaManager.h"
#include "magazine/VirtualRevista.h"
#include "magazine/VirtualRevistArea.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/reflection/ContentCheck.h"

class DefaultAreaManager : public GenericAreaManager<VirtualRevistAreas, VirtualRevistArea> {
    PLATFORM_COMPONENT(DefaultAreaManager)
public:
    std::string JsonPath;
    platform::Ref<VirtualRevista> reader;

    // Raised with the metadata of a clicked area.
    platform::Event<const std::string&> AreaClicked;

    std::optional<VirtualRevistAreas> LoadPageMetadata(int pageNumber) override;
    void Clear() override;
    std::vector<ClickablePageArea*> CreatePageAreas(const VirtualRevistAreas& areaCollection) override;
    ClickablePageArea* CreatePageArea(const VirtualRevistArea& area) override;
    std::vector<ClickablePageArea*> PageAreas() const;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Lays the clickable areas of resources/<JsonPath>/Page<even page>.json over each spread the reader shows.");
        f.field("JsonPath", &DefaultAreaManager::JsonPath)
            .note("the folder of the areas files under resources/; x and y of an area are its lower-left corner in world units, the spread centred on 0");
        f.field("reader", &DefaultAreaManager::reader)
            .note("the VirtualRevista whose spreads get the areas");
    }
    // What `magazine --check` asks of it beyond reading its fields (MagazineChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    void onDestroy() override;

private:
    std::vector<platform::Ref<ClickablePageArea>> _pageAreas;
};

#pragma once
// The authoring tool of the page areas: over the spread a reader shows, the author drags the
// pointer to draw rectangles; each becomes a drawn area named after its page and place, whose
// name the author may retype. The save button writes the spread's areas file, atomically, in the
// form the reader loads; leafing to another spread shows the areas its file already holds.
//
// Files go to `JsonPath` under the product's resources when `saveToProduct`, otherwise under the
// data folder (where a scripted run can write without touching the product).

#include <string>
#include <vector>

#include "magazine/AbstractDataSerializer.h"
#include "magazine/AbstractMetadataGenerator.h"
#include "magazine/DrawnArea.h"
#include "magazine/VirtualRevista.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/reflection/Fields.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"

class AreaDrawingTool : public platform::Component {
    PLATFORM_COMPONENT(AreaDrawingTool)
public:
    platform::Ref<VirtualRevista> reader;
    platform::Template areaTemplate;
    std::string JsonPath = "magazine/areas";
    bool saveToProduct = false;
    platform::Ref<platform::ui::Button> saveButton;
    platform::Ref<platform::LineRenderer> dragOutline;  // the rectangle being drawn

    // The drawn areas of the spread on show, in drawing order.
    std::vector<DrawnArea*> Areas() const;
    // Makes a drawn area over the rectangle (corner and size, world units), named by the generator.
    DrawnArea& AddArea(platform::Rect rect);
    // Writes the spread's areas file; returns its path (empty when it could not, logged).
    std::filesystem::path Save();
    // Where the areas file of the spread of this page goes.
    std::filesystem::path fileFor(int page) const;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The authoring tool of the page areas: drag rectangles over a spread, name them, save the areas file.");
        f.field("reader", &AreaDrawingTool::reader);
        f.field("areaTemplate", &AreaDrawingTool::areaTemplate);
        f.field("JsonPath", &AreaDrawingTool::JsonPath);
        f.field("saveToProduct", &AreaDrawingTool::saveToProduct);
        f.field("saveButton", &AreaDrawingTool::saveButton);
        f.field("dragOutline", &AreaDrawingTool::dragOutline);
    }

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    int leftPage() const;
    void showSpread(int page);
    void clearAreas();
    std::vector<platform::Ref<DrawnArea>> areas_;
    VirtualBookMetadataGenerator generator_;
    AreasFileSerializer serializer_;
    bool dragging_ = false;
    platform::Vec3 dragStart_{};
};

#pragma once
// One rectangle an author drew over a spread: its outline, its metadata input on a world-space
// canvas, and a remove button at its lower-right corner. Made from a template by the drawing tool.

#include <string>

#include "input/MouseEventType.h"
#include "magazine/DrawAreaSide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/reflection/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"

class DrawnArea;
using DrawnAreaDelegate = platform::Event<DrawnArea*>;

class DrawnArea : public platform::Component {
    PLATFORM_COMPONENT(DrawnArea)
public:
    platform::Ref<platform::ui::Canvas> _canvas;
    platform::Ref<platform::ui::InputField> _metadataInputField;
    platform::Ref<platform::LineRenderer> _lineRenderer;
    platform::Ref<platform::SceneObject> _removeButton;
    std::string _metadata;
    platform::Rect _areaRect;  // x, y: the lower-left corner in world units

    DrawnAreaDelegate OnDrawnAreaRemove;

    // Right when the rectangle's x is above 0, else Left.
    DrawAreaSide Side() const { return _areaRect.x > 0 ? DrawAreaSide::Right : DrawAreaSide::Left; }
    // The input's current text.
    std::string Metadata() const;
    void setMetadata(const std::string& value);
    const platform::Rect& AreaRect() const { return _areaRect; }
    // Redraws the outline and places the button and input again.
    void setAreaRect(platform::Rect rect);

    void UpdateMetadata(const std::string& value, bool updateInputFieldPosition);
    void MetadataValueChanged(const std::string& value);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("One rectangle drawn with the area drawing tool, with its name field.");
        f.field("_canvas", &DrawnArea::_canvas);
        f.field("_metadataInputField", &DrawnArea::_metadataInputField);
        f.field("_lineRenderer", &DrawnArea::_lineRenderer);
        f.field("_removeButton", &DrawnArea::_removeButton);
        f.field("_metadata", &DrawnArea::_metadata);
        f.field("_areaRect", &DrawnArea::_areaRect);
    }

protected:
    void start() override;

private:
    void drawOutline();
    void remove(MouseEventType type);
    bool started_ = false;
};

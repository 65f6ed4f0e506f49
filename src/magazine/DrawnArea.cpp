/*
 * Keeps the parts of a drawn rectangle in step with `_areaRect` and `_metadata`. start() hooks the
 * remove button and the input field, then draws; afterwards setAreaRect() redraws at once, and
 * typing comes back through MetadataValueChanged(). drawOutline() places everything in world
 * units, while UpdateMetadata() moves the input in canvas units and needs the camera for that.
 */
#include "magazine/DrawnArea.h"

#include <cmath>

#include "input/MouseEventSystem.h"
#include "platform/device/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RectTransform.h"
#include "visual/VETRACam.h"

void DrawnArea::start() {
    // From here on setAreaRect() draws by itself; before, it only stores the rectangle, which the
    // calls below then draw.
    started_ = true;
    if (_removeButton)
        _removeButton->addComponent<MouseEventSystem>().MouseEvent.add(
            [this](platform::SceneObject*, MouseEventType type) { remove(type); });
    if (_canvas && VETRACam::Instance()) _canvas->worldCamera = VETRACam::Instance()->attachedCamera();
    if (_metadataInputField)
        _metadataInputField->onValueChanged.add([this](const std::string& value) { MetadataValueChanged(value); });
    drawOutline();
    UpdateMetadata(_metadata, true);
    if (_metadataInputField) _metadataInputField->setText(_metadata);
}

// The input field's text wins over `_metadata` whenever there is a field.
std::string DrawnArea::Metadata() const { return _metadataInputField ? _metadataInputField->text() : _metadata; }

void DrawnArea::setMetadata(const std::string& value) {
    _metadata = value;
    if (_metadataInputField) _metadataInputField->setText(value);
}

void DrawnArea::setAreaRect(platform::Rect rect) {
    _areaRect = rect;
    if (started_) {
        drawOutline();
        UpdateMetadata(_metadata, true);
    }
}

void DrawnArea::drawOutline() {
    const auto& r = _areaRect;
    if (_lineRenderer) {
        _lineRenderer->useWorldSpace = true;
        // Five points for four corners: the first is repeated to close the outline.
        _lineRenderer->setPositions({{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}, {r.x, r.y, 0}});
    }
    auto* box = sceneObject().getComponent<platform::BoxCollider2D>();
    // The collider is reused when there is one, since this runs again for every new rectangle.
    if (!box) box = &sceneObject().addComponent<platform::BoxCollider2D>();
    box->size = {r.width, std::abs(r.height)};
    // The outline is in world space but the offset is relative to the object: x = 2 and width 4
    // with the object at 1 gives 4 - 1 = 3.
    box->offset = {r.x + r.width / 2 - transform().position().x, r.y + r.height / 2 - transform().position().y};
    box->isTrigger = true;
    if (_removeButton) _removeButton->transform().setPosition({r.x + r.width, r.y, 0});
}

void DrawnArea::UpdateMetadata(const std::string& value, bool updateInputFieldPosition) {
    if (!_metadataInputField) return;
    _metadata = value;
    if (!updateInputFieldPosition || !VETRACam::Instance() || !VETRACam::Instance()->attachedCamera()) return;
    const auto& r = _areaRect;
    auto screen = VETRACam::Instance()->attachedCamera()->worldToScreenPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    // Relative to the centre of the 1920 x 1080 reference canvas; a window of another size is
    // scaled to the reference first, so the input stays on its rectangle.
    const float sx = platform::Screen::width() > 0 ? 1920.f / static_cast<float>(platform::Screen::width()) : 1;
    const float sy = platform::Screen::height() > 0 ? 1080.f / static_cast<float>(platform::Screen::height()) : 1;
    // In a window 960 wide, the middle is at 480; scaled by 1920 / 960 = 2 it becomes 960, and
    // less 960 it is 0, the canvas centre.
    if (auto* rect = _metadataInputField->sceneObject().getComponent<platform::ui::RectTransform>())
        rect->setAnchoredPosition({screen.x * sx - 960, screen.y * sy - 540});
}

// The field stays where it is while the author types; only its text has changed.
void DrawnArea::MetadataValueChanged(const std::string& value) { UpdateMetadata(value, false); }

void DrawnArea::remove(MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // Listeners are told first, while the pointer they get still refers to a whole object.
    OnDrawnAreaRemove.raise(this);
    platform::destroy(sceneObject());
}

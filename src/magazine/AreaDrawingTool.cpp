/*
 * Turns pointer drags over the shown spread into drawn areas and moves those areas to and from one
 * JSON file per spread. Each page change rebuilds the whole set from disk through AddArea, the
 * same path a finished drag takes, so loaded and drawn areas behave alike. The set is held as
 * references that can go empty when an area is destroyed, which is why readers of it go through
 * Areas(). Rectangles not yet saved are dropped when the spread changes.
 */
#include "magazine/AreaDrawingTool.h"

#include <cmath>

#include "magazine/AreasFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"
#include "platform/ui/UiSystem.h"
#include "visual/VETRACam.h"

void AreaDrawingTool::start() {
    if (saveButton) saveButton->onClick.add([this] { Save(); });
    if (dragOutline) dragOutline->sceneObject().setActive(false);
    if (reader) {
        reader->PageChanged.add(this, [this](int page) { showSpread(page); });
        // The first spread is shown on initialisation rather than on a page change. With no pages
        // there is no definition for the index to pick, hence the early return.
        reader->subscribeInitialized([this] {
            if (reader->pages.empty()) return;
            showSpread(reader->pages[static_cast<std::size_t>(reader->currentDefinitionIndex)].pageNumbers.front());
        });
    }
}

void AreaDrawingTool::onDestroy() {
    // The handler captures this, so it must be gone from the reader before the tool is.
    if (reader) reader->PageChanged.removeOwner(this);
}

// Gives 0 when there is no reader, no page or no page number, so callers need no check of their
// own.
int AreaDrawingTool::leftPage() const {
    if (!reader || reader->pages.empty()) return 0;
    const auto& numbers = reader->pages[static_cast<std::size_t>(reader->currentDefinitionIndex)].pageNumbers;
    return numbers.empty() ? 0 : numbers.front();
}

std::filesystem::path AreaDrawingTool::fileFor(int page) const {
    // Both pages of a spread share the file of the even one: page 5 and page 4 both lead to
    // Page4.json.
    const int even = page % 2 != 0 ? page - 1 : page;
    // The product folder is used only when the flag is set and an engine with a loaded product
    // exists; otherwise the path falls back to the data folder.
    std::filesystem::path base = saveToProduct && platform::Engine::exists() && platform::Engine::current().scenes().product()
                                     ? platform::Engine::current().scenes().product()->resourcesDir()
                                     : platform::storage::Folders::persistentData();
    return base / JsonPath / ("Page" + std::to_string(even) + ".json");
}

std::vector<DrawnArea*> AreaDrawingTool::Areas() const {
    std::vector<DrawnArea*> out;
    for (auto& a : areas_)
        if (a) out.push_back(a.get());
    return out;
}

// Destroying an area this way does not raise OnDrawnAreaRemove, which only a click on the remove
// button does, so no handler erases from the list while it is being walked.
void AreaDrawingTool::clearAreas() {
    for (auto& a : areas_)
        if (a) platform::destroyImmediate(a->sceneObject());
    areas_.clear();
}

DrawnArea& AreaDrawingTool::AddArea(platform::Rect rect) {
    platform::SceneObject& object = areaTemplate ? areaTemplate.instantiate() : platform::SceneObject::create("DrawnArea");
    DrawnArea* area = object.getComponent<DrawnArea>();
    if (!area) area = &object.addComponent<DrawnArea>();
    // The rectangle is set before anything else because Side() reads it, and the count below
    // depends on the side.
    area->_areaRect = rect;
    // The new area is not in the list yet, so this counts the earlier areas on its side and serves
    // as a zero-based index: with one area already on page 5 of spread 4-5 it is 1, and the name
    // becomes 5_2.
    int onSide = 0;
    for (DrawnArea* other : Areas())
        if (other->Side() == area->Side()) ++onSide;
    area->setMetadata(generator_.Generate(*area, leftPage(), onSide));
    area->setAreaRect(rect);
    object.setName("DrawnArea_" + area->Metadata());
    // The area raises this before it destroys itself, so its entry is found by pointer while the
    // pointer is still valid.
    area->OnDrawnAreaRemove.add([this](DrawnArea* removed) {
        std::erase_if(areas_, [removed](const platform::Ref<DrawnArea>& a) { return a.get() == removed; });
    });
    areas_.emplace_back(area);
    return *area;
}

void AreaDrawingTool::showSpread(int page) {
    clearAreas();
    generator_.Reset();
    // The areas the spread's file already holds, from the saved file when there is one.
    std::filesystem::path file = fileFor(page);
    // With saving to the data folder, a spread not yet saved there starts from the product's copy.
    // A later Save still writes to the data folder and leaves that copy as it was.
    if (!platform::storage::Files::exists(file) && platform::Engine::exists() && platform::Engine::current().scenes().product()) {
        const int even = page % 2 != 0 ? page - 1 : page;
        file = platform::Engine::current().scenes().product()->resourcesDir() / JsonPath / ("Page" + std::to_string(even) + ".json");
    }
    if (!platform::storage::Files::exists(file)) return;
    std::string error;
    auto areas = AreasFile::read(platform::storage::Files::readAllText(file), &error);
    if (!areas) {
        platform::Log::error(file.string() + ": " + error);
        return;
    }
    for (const auto& a : areas->Areas()) {
        const AreaRect r = a.Rect();
        // The name AddArea generated is replaced by the stored one, which the author may have
        // retyped. The scene object keeps the generated name.
        AddArea({r.x, r.y, r.width, r.height}).setMetadata(a.Metadata());
    }
}

// A failure while creating the folder or writing is logged and turned into an empty path, so no
// exception of the standard kind leaves this method.
std::filesystem::path AreaDrawingTool::Save() {
    std::vector<const DrawnArea*> drawn;
    for (DrawnArea* a : Areas()) drawn.push_back(a);
    const std::filesystem::path file = fileFor(leftPage());
    try {
        platform::storage::Files::createDirectories(file.parent_path());
        platform::storage::Files::writeAllText(file, AreasFile::write(serializer_.GetData(drawn)));
    } catch (const std::exception& e) {
        platform::Log::error("The areas file could not be saved: " + std::string(e.what()));
        return {};
    }
    platform::Log::info("Saved " + std::to_string(drawn.size()) + " areas to " + file.string());
    return file;
}

void AreaDrawingTool::update() {
    auto* cam = VETRACam::Instance() ? VETRACam::Instance()->attachedCamera() : nullptr;
    if (!cam) return;
    platform::Vec3 world = cam->screenToWorldPoint(platform::Input::mousePosition());
    // Areas and the outline lie in the plane z = 0, so the pointer is brought into it before any
    // comparison.
    world.z = 0;
    if (platform::Input::getMouseButtonDown(0)) {
        // Only on the spread, and not on a control or a drawn area (its remove button, its input).
        bool onSpread = reader && reader->doublePageRenderer && reader->doublePageRenderer->sprite &&
                        reader->doublePageRenderer->bounds().contains(world);
        bool onControl = platform::ui::UiSystem::get().hovered() != nullptr;
        bool onArea = false;
        for (DrawnArea* a : Areas()) {
            const auto& r = a->AreaRect();
            // The 0.4 margin to the right and below takes in the remove button, which is centred
            // on the lower-right corner and so sticks out of the rectangle.
            const float x0 = std::min(r.x, r.x + r.width), y0 = std::min(r.y, r.y + r.height);
            const float x1 = std::max(r.x, r.x + r.width) + 0.4f, y1 = std::max(r.y, r.y + r.height);
            onArea = onArea || (world.x >= x0 && world.x <= x1 && world.y >= y0 - 0.4f && world.y <= y1);
        }
        if (onSpread && !onControl && !onArea) {
            dragging_ = true;
            dragStart_ = world;
        }
    }
    if (!dragging_) return;
    // A drag may run in any direction, so the corner is the smaller of each coordinate: from (3,
    // 2) to (1, -1) gives corner (1, -1), width 2 and height 3.
    const platform::Rect rect{std::min(dragStart_.x, world.x), std::min(dragStart_.y, world.y), std::abs(world.x - dragStart_.x),
                              std::abs(world.y - dragStart_.y)};
    if (dragOutline) {
        dragOutline->sceneObject().setActive(true);
        dragOutline->setPositions({{rect.x, rect.y, 0}, {rect.x, rect.y + rect.height, 0}, {rect.x + rect.width, rect.y + rect.height, 0},
                                   {rect.x + rect.width, rect.y, 0}, {rect.x, rect.y, 0}});
    }
    // A button that is no longer held also ends the drag, so a release that was not seen cannot
    // leave it running. Both sides must reach 0.2 units: 0.5 by 0.1 makes no area.
    if (platform::Input::getMouseButtonUp(0) || !platform::Input::getMouseButton(0)) {
        dragging_ = false;
        if (dragOutline) dragOutline->sceneObject().setActive(false);
        // A click is no rectangle.
        if (rect.width >= 0.2f && rect.height >= 0.2f) AddArea(rect);
    }
}

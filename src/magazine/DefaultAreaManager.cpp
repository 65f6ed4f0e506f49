/*
 * Keeps one set of clickable areas on screen, that of the spread the reader shows. A page change
 * runs LoadPageMetadata(), which destroys the old set and reads the spread's file, and then
 * CreatePageAreas(), which makes one object per entry. `_pageAreas` holds the current set for
 * Clear() and PageAreas(). Clicks on the areas are gathered into the single event AreaClicked.
 */
#include "magazine/DefaultAreaManager.h"

#include "magazine/AreasFile.h"
#include "platform/json/JsonDocument.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"

void DefaultAreaManager::start() {
    if (!reader) return;
    reader->PageChanged.add(this, [this](int page) {
        if (auto areas = LoadPageMetadata(page)) CreatePageAreas(*areas);
    });
    // The reader may have shown its first page before this started.
    reader->subscribeInitialized([this] {
        // The page list is tested before it is indexed, and `_pageAreas` must be empty so that a
        // set already made by PageChanged is not loaded again.
        if (reader && !reader->pages.empty() && reader->isInitialized) {
            auto& def = reader->pages[static_cast<std::size_t>(reader->currentDefinitionIndex)];
            if (!def.pageNumbers.empty() && _pageAreas.empty())
                if (auto areas = LoadPageMetadata(def.pageNumbers.front())) CreatePageAreas(*areas);
        }
    });
}

void DefaultAreaManager::onDestroy() {
    // The handler captures `this`, so it must be gone from the reader before this component is.
    if (reader) reader->PageChanged.removeOwner(this);
}

std::optional<VirtualRevistAreas> DefaultAreaManager::LoadPageMetadata(int pageNumber) {
    // Both pages of a spread share the file of the even one: 5 gives 4, 4 stays 4, and page 1
    // gives 0.
    const int even = pageNumber % 2 != 0 ? pageNumber - 1 : pageNumber;
    platform::Log::info("[DefaultAreaManager]Loading metadata from page " + std::to_string(even) + "!");
    // Clearing comes before anything that can fail, so a spread with a missing or faulty file ends
    // up with no areas and not with those of the spread before.
    Clear();
    const std::string path = JsonPath + "/Page" + std::to_string(even);
    // With no engine there are no resources to search; the empty path then takes the same way out
    // as a file not found.
    auto file = platform::Engine::exists() ? platform::Resources::get().find(path, {".json"}) : std::filesystem::path();
    if (file.empty()) {
        platform::Log::info("[DefaultAreaManager]" + path + ".json not exits!");
        return std::nullopt;
    }
    std::string error;
    std::optional<VirtualRevistAreas> areas;
    try {
        // Read afresh each time: the drawing tool may have saved it since.
        // Refused by its size before it is read, like every content file.
        auto text = platform::json::readDocumentFile(file, file.string());
        // All three kinds of failure, a missing file, a refused one and a faulty text, end in
        // `error` with `areas` empty, and are logged together below.
        if (text)
            areas = AreasFile::read(*text, &error);
        else
            error = "cannot be read: no such file";
    } catch (const platform::json::DocumentError& e) {
        error = e.reason();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!areas) {
        platform::Log::error("[DefaultAreaManager]Could not load metadata from page " + std::to_string(even));
        platform::Log::error(file.string() + ": " + error);
        return std::nullopt;
    }
    return areas;
}

void DefaultAreaManager::Clear() {
    // A reference may have gone empty because its object was destroyed elsewhere, so each is
    // tested before use.
    for (auto& area : _pageAreas)
        if (area) platform::destroyImmediate(area->sceneObject());
    _pageAreas.clear();
}

std::vector<ClickablePageArea*> DefaultAreaManager::CreatePageAreas(const VirtualRevistAreas& areaCollection) {
    std::vector<ClickablePageArea*> made;
    for (const auto& area : areaCollection.Areas()) made.push_back(CreatePageArea(area));
    return made;
}

ClickablePageArea* DefaultAreaManager::CreatePageArea(const VirtualRevistArea& area) {
    auto& object = platform::SceneObject::create("ClickableArea_" + area.Metadata());
    auto& clickable = object.addComponent<ClickablePageArea>();
    const AreaRect r = area.Rect();
    // The area gets its place, sprite and collider here, right after it is added;
    // ClickablePageArea's start() does none of that.
    clickable.InitArea(r.x, r.y, r.width, r.height, area.Metadata());
    clickable.OnAreaClick.add([this](const std::string& metadata) {
        platform::Log::info("Page area clicked: " + metadata);
        AreaClicked.raise(metadata);
    });
    _pageAreas.emplace_back(&clickable);
    return &clickable;
}

// Leaves out areas whose objects are gone, so the result can be shorter than the set that was
// made.
std::vector<ClickablePageArea*> DefaultAreaManager::PageAreas() const {
    std::vector<ClickablePageArea*> out;
    for (auto& a : _pageAreas)
        if (a) out.push_back(a.get());
    return out;
}

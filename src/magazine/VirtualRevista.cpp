/*
 * Shows a magazine one spread at a time and keeps the images around it loaded. Arrows, typed
 * numbers, chapter jumps and contents buttons lead to LoadPage, which sets currentDefinitionIndex,
 * lets cache() choose what to keep, shows the spread and raises PageChanged. Spreads decoded in
 * the background are collected by update(). GoNext and GoPrev count from the number in
 * pageNumberField, not from the index, while canNavigate and blockPreview hold back leafing and
 * details. onCreate makes the two loaders, so it must run before the first load.
 */
#include "magazine/VirtualRevista.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <utility>

#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

namespace {

// A whole number, or nothing for text that is not one.
std::optional<int> parseInt(const std::string& text) {
    // The whole text must be consumed: "12" gives 12, while "12a", " 12" and a number too large
    // for int give nothing. std::from_chars takes no leading plus, so one is skipped first, and a
    // lone "+" is then refused as empty.
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// Rounds down to the left page of a spread: 5 becomes 4, 4 stays. The remainder of a negative odd
// number is -1, not 1, hence the test against 0; -1 becomes -2.
int makeEven(int n) { return n % 2 != 0 ? n - 1 : n; }

// An empty path means that there is no such image; the callers test for it before asking a loader.
std::filesystem::path imageFile(const std::string& path) {
    if (!platform::Engine::exists()) return {};
    return platform::Resources::get().find(path, {".png", ".jpg", ".jpeg", ".bmp"});
}

// Shared by all readers and kept outside them, because the request is made before the reader that
// takes it has started.
std::optional<int>& requestedOpeningPage() {
    static std::optional<int> page;
    return page;
}

bool waitForDecodes() {
    return platform::Engine::exists() && platform::Engine::current().scenes().waitsForAsyncLoads();
}

}  // namespace

void VirtualRevista::onCreate() {
    // Without an engine or a product the loaders work with 100 pixels per unit. They are made here
    // rather than in start(), which may already load a page through them.
    float ppu = 100;
    if (platform::Engine::exists() && platform::Engine::current().scenes().product())
        ppu = static_cast<float>(platform::Engine::current().scenes().product()->number("pixelsPerUnit", 100));
    spreads_ = std::make_unique<platform::ImageLoader>(ppu);
    details_ = std::make_unique<platform::ImageLoader>(ppu);
}

void VirtualRevista::subscribeInitialized(std::function<void()> handler) {
    if (isInitialized) {
        handler();
        return;
    }
    initialized_.add(std::move(handler));
}

void VirtualRevista::start() {
    if (useAtlas) {
        // A sheet that fails to load is logged and leaves sheet_ null; image lookups then find
        // nothing, but the reader still starts.
        try {
            sheet_ = platform::SpriteSheet::load(spriteSheet);
        } catch (const std::exception& e) {
            platform::Log::error(e.what());
        }
    }
    if (previewFrame) previewFrame->setActive(false);
    // The limits for typed numbers come from the first and last definitions, so `pages` has to be
    // in ascending order.
    if (!pages.empty() && !pages.front().pageNumbers.empty()) minPageNumber = pages.front().pageNumbers.front();
    for (auto& collider : pageColliders)
        if (collider)
            GetOrAddComponent<MouseEventSystem>(*collider).MouseEvent.add(
                [this](platform::SceneObject* t, MouseEventType type) { HandleMouseEvent(t, type); });
    if (hasContent) {
        for (auto& button : contentButtons) {
            if (!button) continue;
            ContentButton* cb = button.get();
            // chapterPageIndex goes to LoadPage as it is, so it must be a printed page number and
            // not a position in `pages`.
            if (auto* ui = cb->sceneObject().getComponent<platform::ui::Button>())
                ui->onClick.add([this, cb] { LoadPage(cb->chapterPageIndex); });
        }
        if (contentOpenButton)
            GetOrAddComponent<MouseEventSystem>(*contentOpenButton).MouseEvent.add([this](platform::SceneObject*, MouseEventType type) {
                if (type == MouseEventType::CLICK) OpenContent();
            });
        if (contentCloseButton) contentCloseButton->onClick.add([this] { CloseContent(); });
    }
    if (pageNumberField) {
        pageNumberField->onEndEdit.add([this](const std::string& text) { InputFieldEndEdit(text); });
        pageNumberField->setText(std::to_string(minPageNumber));
    }
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    // The last number less one is the left page of a closing spread: 8-9 gives 8, the same number
    // that makeEven makes of 9.
    if (!pages.empty() && !pages.back().pageNumbers.empty()) maxPageNumber = pages.back().pageNumbers.back() - 1;
    // The exchange empties the request even when no definition contains that page, so it cannot
    // surface again in a later reader.
    const std::optional<int> requested = std::exchange(requestedOpeningPage(), std::nullopt);
    if (requested && std::any_of(pages.begin(), pages.end(), [&](const PageDefinition& d) { return d.contains(*requested); }))
        LoadPage(*requested);
    else if (autoLoad)
        LoadPage(minPageNumber);
    for (std::size_t i = 0; i < nextBtn.size(); ++i) {
        platform::SceneObject* next = nextBtn[i].get();
        platform::SceneObject* prev = i < prevBtn.size() ? prevBtn[i].get() : nullptr;
        if (!next) continue;
        // The kind of `next` decides how its partner is wired, so a pair must be of one kind:
        // beside a UI button, a `prev` without a UI button gets no handler.
        if (auto* ui = next->getComponent<platform::ui::Button>()) {
            ui->onClick.add([this] { GoNext(); });
            if (prev)
                if (auto* p = prev->getComponent<platform::ui::Button>()) p->onClick.add([this] { GoPrev(); });
        } else {
            if (prev)
                GetOrAddComponent<MouseEventSystem>(*prev).MouseEvent.add(
                    [this](platform::SceneObject* t, MouseEventType type) { DoPrevClick(t, type); });
            GetOrAddComponent<MouseEventSystem>(*next).MouseEvent.add(
                [this](platform::SceneObject* t, MouseEventType type) { DoNextClick(t, type); });
        }
    }
    if (detailViewBackButton)
        GetOrAddComponent<MouseEventSystem>(*detailViewBackButton)
            .MouseEvent.add([this](platform::SceneObject* t, MouseEventType type) { DoCloseDetails(t, type); });
    setupChapterNavigation();
    // Raised after the opening page has been loaded and the buttons wired, so handlers find the
    // reader ready for use. They are then dropped, as initialisation ends once;
    // subscribeInitialized calls later ones directly.
    initialized_.raise();
    isInitialized = true;
    initialized_.removeAll();
}

void VirtualRevista::setupChapterNavigation() {
    // Without chapter openings or next buttons there is nothing to jump with, so both sets of
    // buttons are hidden instead of being left without effect.
    if (!chapterPageNumbers.empty() && !nextChapterBtns.empty()) {
        for (std::size_t i = 0; i < nextChapterBtns.size(); ++i) {
            platform::SceneObject* next = nextChapterBtns[i].get();
            platform::SceneObject* prev = i < prevChapterBtns.size() ? prevChapterBtns[i].get() : nullptr;
            if (!next) continue;
            if (auto* ui = next->getComponent<platform::ui::Button>()) {
                ui->onClick.add([this] { GoChapter(1); });
                if (prev)
                    if (auto* p = prev->getComponent<platform::ui::Button>()) p->onClick.add([this] { GoChapter(-1); });
            } else {
                GetOrAddComponent<MouseEventSystem>(*next).MouseEvent.add(
                    [this](platform::SceneObject* t, MouseEventType type) { DoNextChapterClick(t, type); });
                if (prev)
                    GetOrAddComponent<MouseEventSystem>(*prev).MouseEvent.add(
                        [this](platform::SceneObject* t, MouseEventType type) { DoPrevChapterClick(t, type); });
            }
        }
    } else {
        for (auto& b : nextChapterBtns)
            if (b) b->setActive(false);
        for (auto& b : prevChapterBtns)
            if (b) b->setActive(false);
    }
}

bool VirtualRevista::LoadPage(int pageNr) {
    platform::Log::info("Loading:" + std::to_string(pageNr));
    if (hasContent) CloseContent();
    // The first definition that contains the number wins, so a number listed twice never reaches
    // the second one.
    auto it = std::find_if(pages.begin(), pages.end(), [pageNr](const PageDefinition& d) { return d.contains(pageNr); });
    if (it == pages.end()) return false;
    // Leaving the page leaves its detail first.
    CloseDetail();
    if (pageNumberField) pageNumberField->setText(std::to_string(pageNr));
    currentDefinitionIndex = static_cast<int>(it - pages.begin());
    // The spread on show goes first, so that it is not held beside the new kept set.
    if (doublePageRenderer) doublePageRenderer->sprite.reset();
    cache();
    showCurrent();
    updatePreview();
    // Raised last, so that handlers see the new index, field text and cache. They get the
    // requested number, which may be either page of the spread: 5 stays 5 for spread 4-5.
    PageChanged.raise(pageNr);
    return true;
}

void VirtualRevista::loadSpread(PageDefinition& def, bool urgent) {
    // The name, such as "4-5", is both the key in the loader and the image's file name, and
    // cache() unloads by the same key.
    const std::string name = def.ToString();
    if (useAtlas) {
        if (!spreads_->get(name) && sheet_) spreads_->put(name, sheet_->getSprite(name));
    } else if (!spreads_->get(name)) {
        auto file = imageFile(doubleLocationInResources + name);
        if (!file.empty()) spreads_->request(name, file, urgent);
    }
    // May be none here while the decode is still running; update() or finishDecodes() fills it in
    // later.
    def.page = spreads_->get(name);
}

std::shared_ptr<const platform::Sprite> VirtualRevista::loadDetail(const std::string& name) {
    if (useAtlas) {
        if (auto held = details_->get(name)) return held;
        if (!sheet_) return nullptr;
        details_->put(name, sheet_->getSprite(name));
        return details_->get(name);
    }
    // Details are loaded on the spot: update() polls only the spread loader, so nothing would
    // collect a detail decoded in the background.
    auto file = imageFile(detailLocationInResources + name);
    return file.empty() ? nullptr : details_->loadNow(name, file);
}

void VirtualRevista::cache() {
    const int c = currentDefinitionIndex;
    const int count = static_cast<int>(pages.size());
    // A negative setting counts as 0, which keeps the current spread alone. With index 3 and 2
    // neighbours, the spreads 1 to 5 are kept, less those beyond either end.
    const int n = std::max(0, neighboringPagesToCache);
    for (auto& d : pages) d.isActiveInCache = false;
    pages[c].isActiveInCache = true;
    for (int k = 1; k <= n; ++k) {
        if (c - k >= 0) pages[c - k].isActiveInCache = true;
        if (c + k < count) pages[c + k].isActiveInCache = true;
    }
    // Unloading first keeps the images alive at once within the kept set.
    for (int i = 0; i < count; ++i) {
        auto& d = pages[i];
        if (!d.isActiveInCache) {
            // Both owners have to let go, the definition's pointer and the loader's entry, or the
            // image would stay in memory.
            d.page.reset();
            spreads_->unload(d.ToString());
        }
        // Details go for every spread but the current one, even for neighbours whose spread image
        // is kept. The loader is told first, because the name is read from the sprite that clear()
        // releases.
        if (i != c) {
            for (auto& s : d.detailSprites)
                if (s) details_->unload(s->name);
            d.detailSprites.clear();
        }
    }
    // The current spread first, then its neighbours nearest first.
    loadSpread(pages[c], true);
    // For index 3 and 2 neighbours the requests go out as 4, 2, 5, 1: at equal distance the spread
    // ahead comes before the one behind.
    for (int k = 1; k <= n; ++k) {
        if (c + k < count) loadSpread(pages[c + k], false);
        if (c - k >= 0) loadSpread(pages[c - k], false);
    }
    auto& current = pages[c];
    // Reloading the same spread keeps its details. A missing detail is stored as none rather than
    // left out, since the position ties it to its collider and caption: for pages 4 and 5, entry 2
    // is always "5_1".
    if (current.detailSprites.empty()) {
        for (int p : current.pageNumbers)
            for (int k = 1; k <= 2; ++k) current.detailSprites.push_back(loadDetail(std::to_string(p) + "_" + std::to_string(k)));
    }
    // When the scene manager waits for asynchronous loads, the spread is complete before LoadPage
    // returns instead of some frames later.
    if (waitForDecodes()) finishDecodes();
}

void VirtualRevista::showCurrent() {
    if (pages.empty() || !doublePageRenderer) return;
    // A spread still decoding shows nothing until it is ready, never the previous picture.
    doublePageRenderer->sprite = pages[currentDefinitionIndex].page;
}

void VirtualRevista::finishDecodes() {
    // After this wait the loader holds whatever the decodes gave, so the definitions that are
    // still empty can take their image from it.
    spreads_->finishAll();
    for (auto& d : pages)
        if (d.isActiveInCache && !d.page) d.page = spreads_->get(d.ToString());
    showCurrent();
}

bool VirtualRevista::decoding() const {
    return std::any_of(pages.begin(), pages.end(),
                       [this](const PageDefinition& d) { return d.isActiveInCache && spreads_->pending(d.ToString()); });
}

void VirtualRevista::update() {
    auto ready = spreads_->poll();
    if (ready.empty()) return;
    // All kept spreads without an image are tried, not just the current one, so that a neighbour
    // has its picture before the reader turns to it.
    for (auto& d : pages)
        if (d.isActiveInCache && !d.page) d.page = spreads_->get(d.ToString());
    showCurrent();
}

void VirtualRevista::LoadContentPage(int pageNr) {
    if (pageNumberField) pageNumberField->setText(std::to_string(pageNr));
    InputFieldEndEdit(pageNumberField ? pageNumberField->text() : std::to_string(pageNr));
    // InputFieldEndEdit has rounded and limited the number; this loads the exact one. For 5 the
    // field first becomes 4, then 5 again if a definition contains it.
    LoadPage(pageNr);
}

int VirtualRevista::CurrentPageNumber() {
    const std::string text = pageNumberField ? pageNumberField->text() : std::string();
    // Text that is no number counts as 0 and so ends at the minimum. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp does not allow.
    int n = std::clamp(makeEven(parseInt(text).value_or(0)), minPageNumber, std::max(minPageNumber, maxPageNumber));
    if (pageNumberField && std::to_string(n) != text) pageNumberField->setText(std::to_string(n));
    return n;
}

void VirtualRevista::InputFieldEndEdit(const std::string& text) {
    // Unreadable text becomes 0 and is then raised to the minimum. With limits 1 and 8, "7" loads
    // 6, "99" loads 8 and "abc" loads 1.
    int n = parseInt(text).value_or(0);
    if (n < 0) n = 0;
    n = makeEven(n);
    n = std::max(n, minPageNumber);
    n = std::min(n, maxPageNumber);
    if (pageNumberField) pageNumberField->setText(std::to_string(n));
    LoadPage(n);
}

void VirtualRevista::GoNext() {
    if (!canNavigate || !pageNumberField) return;
    auto n = parseInt(pageNumberField->text());
    if (!n) return;
    // Two pages make one spread, and the limits are left to InputFieldEndEdit: 4 becomes 6, while
    // from a last spread of 8 the 10 is brought back to 8.
    pageNumberField->setText(std::to_string(*n + 2));
    InputFieldEndEdit(pageNumberField->text());
}

void VirtualRevista::GoPrev() {
    if (!canNavigate || !pageNumberField) return;
    auto n = parseInt(pageNumberField->text());
    if (!n) return;
    // From 2 this writes 0, which InputFieldEndEdit raises to the minimum, so a cover numbered 1
    // is reached. Going forward again, 1 gives 3, which is rounded to 2.
    pageNumberField->setText(std::to_string(*n - 2));
    InputFieldEndEdit(pageNumberField->text());
}

void VirtualRevista::GoChapter(int direction) {
    if (direction != 1 && direction != -1) throw std::invalid_argument("Valid values for direction are -1 and 1!");
    std::optional<int> target;
    // Looks for the nearest opening on the wanted side, so the list needs no order. With 20, 2 and
    // 10 on page 10, direction 1 finds 20 and -1 finds 2; past the last opening nothing happens.
    for (int opening : chapterPageNumbers) {
        const int current = CurrentPageNumber();
        if (direction == 1 && opening > current && (!target || opening < *target)) target = opening;
        if (direction == -1 && opening < current && (!target || opening > *target)) target = opening;
    }
    if (target) LoadPage(*target);
}

void VirtualRevista::DoNextClick(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) GoNext();
}
void VirtualRevista::DoPrevClick(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) GoPrev();
}
void VirtualRevista::DoNextChapterClick(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK && canNavigate) GoChapter(1);
}
void VirtualRevista::DoPrevChapterClick(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK && canNavigate) GoChapter(-1);
}

int VirtualRevista::areaIndex(const platform::SceneObject* target) const {
    // Stops at four because the result indexes isOver, which has four entries; further colliders
    // count as no area.
    for (std::size_t i = 0; i < pageColliders.size() && i < 4; ++i)
        if (pageColliders[i].get() == target) return static_cast<int>(i);
    return -1;
}

bool VirtualRevista::detailOpen() const { return detailViewHolder && detailViewHolder->activeSelf(); }

void VirtualRevista::HandleMouseEvent(platform::SceneObject* target, MouseEventType type) {
    if (blockPreview) return;
    const int i = areaIndex(target);
    if (i < 0) return;
    if (type == MouseEventType::ENTER || type == MouseEventType::EXIT) {
        // Hovering is remembered per area, so leaving one area does not lose another that the
        // pointer has already entered.
        isOver[i] = type == MouseEventType::ENTER;
        updatePreview();
        return;
    }
    if (type != MouseEventType::CLICK || detailOpen()) return;
    openDetailAt(i);
}

bool VirtualRevista::openDetailAt(int i) {
    if (pages.empty() || i < 0) return false;
    const auto& def = pages[currentDefinitionIndex];
    const auto& details = def.detailSprites;
    // A click on an area whose page has no such detail changes nothing; all checks come before the
    // first change to the view.
    if (static_cast<std::size_t>(i) >= details.size() || !details[i]) return false;
    if (detailView) detailView->sprite = details[i];
    if (detailCaption) detailCaption->text = def.caption(static_cast<std::size_t>(i));
    if (detailViewHolder) detailViewHolder->setActive(true);
    // Only objects that were visible are noted, so CloseDetail does not bring back one that was
    // already hidden for another reason.
    hiddenByDetail_.clear();
    for (auto& o : hiddenInDetailMode)
        if (o && o->activeSelf()) {
            o->setActive(false);
            hiddenByDetail_.push_back(o);
        }
    if (previewFrame) previewFrame->setActive(false);
    DetailedViewEnabled.raise(true);
    MouseEventProccessor::Instance().captureMouseMouveEvents = false;
    // Holds back GoNext, GoPrev and the sprite chapter buttons until CloseDetail; a direct
    // LoadPage still works and closes the detail itself.
    canNavigate = false;
    return true;
}

bool VirtualRevista::OpenDetail(const std::string& name) {
    if (blockPreview || detailOpen() || pages.empty()) return false;
    const auto& details = pages[currentDefinitionIndex].detailSprites;
    // The search is by the sprite's own name, and its position is handed on because openDetailAt
    // also needs it for the caption.
    for (std::size_t i = 0; i < details.size() && i < 4; ++i)
        if (details[i] && details[i]->name == name) return openDetailAt(static_cast<int>(i));
    return false;
}

void VirtualRevista::requestOpeningPage(int pageNr) { requestedOpeningPage() = pageNr; }

void VirtualRevista::updatePreview() {
    if (!previewFrame) return;
    previewFrame->setActive(false);
    if (previewImage) previewImage->sprite.reset();
    if (pages.empty()) return;
    const auto& details = pages[currentDefinitionIndex].detailSprites;
    // Starts from a hidden frame and lets the highest hovered area with a detail win: if 0 and 2
    // are both hovered, 2 is shown.
    int shown = -1;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!isOver[i] || i >= details.size() || !details[i]) continue;
        previewFrame->setActive(true);
        if (previewImage) previewImage->sprite = details[i];
        shown = static_cast<int>(i);
    }
    // Placed only after the picture is set, because the placement measures the frame with its
    // current renderers.
    if (shown >= 0) placePreview(shown);
}

void VirtualRevista::placePreview(int area) {
    platform::Camera* camera = platform::Engine::exists() ? platform::Camera::main() : nullptr;
    if (!camera || static_cast<std::size_t>(area) >= pageColliders.size() || !pageColliders[area]) return;
    // The frame's extent: every renderer under it, around its own position.
    platform::Transform& frame = previewFrame->transform();
    const platform::Vec3 at = frame.position();
    // Each extent is a distance from the frame's position to one side, and starting at 0 keeps
    // that position inside. They may differ, so a frame whose origin is off centre is still placed
    // correctly.
    float left = 0, right = 0, below = 0, above = 0;
    for (auto* r : previewFrame->getComponentsInChildren<platform::Renderer>(true)) {
        const platform::Bounds b = r->bounds();
        left = std::max(left, at.x - b.min().x);
        right = std::max(right, b.max().x - at.x);
        below = std::max(below, at.y - b.min().y);
        above = std::max(above, b.max().y - at.y);
    }
    // Above the area when it fits, else below it; then moved inside the view.
    const platform::Vec3 a = pageColliders[area]->transform().position();
    float half = 0;
    // The collider's size is local, so the scale turns it into world units: a height of 2 at scale
    // 1.5 gives a half height of 1.5. Without a box the area counts as a point.
    if (auto* box = pageColliders[area]->getComponent<platform::BoxCollider2D>()) half = box->size.y * pageColliders[area]->transform().lossyScale().y / 2;
    const platform::Vec3 lo = camera->viewportToWorldPoint({0, 0, 0}), hi = camera->viewportToWorldPoint({1, 1, 0});
    const float gap = 0.1f;
    // With the area at 2, a half height of 1 and 1.5 below and above, y is 4.6 and the frame's top
    // 6.1. If the view ends at 5, y becomes -0.6, which puts the top at 0.9, just under the area.
    float y = a.y + half + gap + below;
    if (y + above > hi.y) y = a.y - half - gap - above;
    // If the frame is wider than the view, the max makes both bounds equal and the left edge stays
    // in view; the same holds for the lower edge below.
    const float x = std::clamp(a.x, lo.x + left, std::max(lo.x + left, hi.x - right));
    y = std::clamp(y, lo.y + below, std::max(lo.y + below, hi.y - above));
    frame.setPosition({x, y, at.z});
}

void VirtualRevista::DoCloseDetails(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) CloseDetail();
}

void VirtualRevista::CloseDetail() {
    // Callers need not ask first: with no detail open, neither the flags nor the event are
    // touched, so LoadPage can call this on every page change.
    if (!detailOpen()) return;
    if (detailViewHolder) detailViewHolder->setActive(false);
    if (detailView) detailView->sprite.reset();
    if (detailCaption) detailCaption->text.clear();
    for (auto& o : hiddenByDetail_)
        if (o) o->setActive(true);
    hiddenByDetail_.clear();
    DetailedViewEnabled.raise(false);
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    canNavigate = true;
}

void VirtualRevista::OpenContent() {
    // Closed before blocking, so that the contents never lie over an open detail and the objects
    // it hid are back.
    CloseDetail();
    if (content) content->setActive(true);
    ContentHandler.raise(true);
    setBlockPreview(true);
}

void VirtualRevista::CloseContent() {
    if (content) content->setActive(false);
    if (contentOpenButton) contentOpenButton->setActive(true);
    ContentHandler.raise(false);
    // LoadPage comes through here on every load when there are contents, so this often runs with
    // nothing blocked, and setBlockPreview then starts no routine.
    setBlockPreview(false);
}

void VirtualRevista::setBlockPreview(bool value) {
    // Counted on every call, so that an unblocking still waiting for the end of the frame can tell
    // that it has been overtaken.
    ++unblockGeneration_;
    if (value) {
        blockPreview = true;
        return;
    }
    // A routine is started only on an active object; an inactive reader is unblocked at once, so
    // that it does not stay blocked.
    if (!blockPreview) return;
    // The click that closed the contents must not also open a detail under it in this frame.
    if (sceneObject().activeInHierarchy())
        startRoutine(unblockAtEndOfFrame(this));
    else
        blockPreview = false;
}

platform::Routine VirtualRevista::unblockAtEndOfFrame(VirtualRevista* self) {
    // If the contents are opened again during the wait, the counter has moved on, the comparison
    // fails and the new block stays.
    const std::uint64_t generation = self->unblockGeneration_;
    co_yield platform::waitEndOfFrame();
    if (self->unblockGeneration_ == generation) self->blockPreview = false;
}

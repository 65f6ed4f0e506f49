#pragma once
// The magazine reader: shows the magazine spread by spread, leafs two pages at a time, takes a
// typed page number, jumps between chapter openings, opens a table of contents, and shows up to
// two enlarged details per page (a preview while the pointer is over a detail area, the detail
// full size on a click until the back button closes it).
//
// Spread images stay in memory for the current spread and `neighboringPagesToCache` on each side;
// the neighbours are decoded on a worker thread as soon as a page is shown, so that turning to
// them never waits. Detail images are held for the current spread only.
//
// An open detail is a mode: the objects of `hiddenInDetailMode` (the reader bar, the buttons that
// leave the page) are hidden under it, a second detail never replaces it, and every way to
// another page (a chapter button, a typed number, the contents) closes it first. The preview is
// placed above the detail area under the pointer, always inside the camera's view.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input/MouseEventType.h"
#include "magazine/ContentButton.h"
#include "magazine/PageDefinition.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/ImageLoader.h"
#include "platform/routine/Routine.h"
#include "platform/reflection/Fields.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

class VirtualRevista : public platform::Component {
    PLATFORM_COMPONENT(VirtualRevista)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // Images: from a sprite sheet (its resource path) by name, or from the resources at a prefix.
    bool useAtlas = false;
    std::string spriteSheet;
    std::string doubleLocationInResources;
    std::string detailLocationInResources;

    std::vector<PageDefinition> pages;
    int neighboringPagesToCache = 2;
    bool autoLoad = true;

    platform::Ref<platform::SpriteRenderer> doublePageRenderer;
    std::vector<ObjectRef> pageColliders;  // at most four detail areas: 0, 1 left page; 2, 3 right
    ObjectRef previewFrame;
    platform::Ref<platform::SpriteRenderer> previewImage;
    ObjectRef detailViewHolder;
    platform::Ref<platform::SpriteRenderer> detailView;
    ObjectRef detailViewBackButton;
    // Optional: shows the open detail's caption (its definition's `captions`).
    platform::Ref<platform::TextRenderer> detailCaption;
    // Hidden while a detail is open, shown again when it closes.
    std::vector<ObjectRef> hiddenInDetailMode;

    platform::Ref<platform::ui::InputField> pageNumberField;
    std::vector<ObjectRef> nextBtn, prevBtn;  // parallel; each a UI button or a sprite button
    std::vector<ObjectRef> nextChapterBtns, prevChapterBtns;
    std::vector<int> chapterPageNumbers;
    bool canNavigate = true;

    bool hasContent = true;
    ObjectRef content;
    std::vector<platform::Ref<ContentButton>> contentButtons;
    ObjectRef contentOpenButton;
    platform::Ref<platform::ui::Button> contentCloseButton;

    int currentDefinitionIndex = 0;
    int minPageNumber = 0;
    int maxPageNumber = 0;
    bool isOver[4] = {false, false, false, false};
    bool isInitialized = false;

    platform::Event<int> PageChanged;
    platform::Event<bool> DetailedViewEnabled;
    platform::Event<bool> ContentHandler;

    // Adds a handler of the end of initialisation; after it, the handler is called at once.
    void subscribeInitialized(std::function<void()> handler);

    // Shows the spread that contains pageNr; false (and nothing changes) when none does.
    bool LoadPage(int pageNr);
    // Puts pageNr in the page field, applies it, then loads it.
    void LoadContentPage(int pageNr);
    // The field's number made even and clamped to the magazine; rewrites the field when it differs.
    int CurrentPageNumber();
    bool BlockPreview() const { return blockPreview; }
    // true blocks preview and detail opening at once; false unblocks them at the end of the frame.
    void setBlockPreview(bool value);

    void InputFieldEndEdit(const std::string& text);
    void GoNext();
    void GoPrev();
    // direction 1: the next chapter opening, -1: the previous one; std::invalid_argument otherwise.
    void GoChapter(int direction);
    void OpenContent();
    void CloseContent();

    // Opens the current spread's detail of this name ("5_2"); false when the spread has none of
    // that name, or when a detail is already open or the contents block it.
    bool OpenDetail(const std::string& name);
    // Closes an open detail (what the back button does); nothing when none is open.
    void CloseDetail();

    // A page for the next reader that starts to open instead of its first page (a contents entry
    // of another scene asks for it before the reader's scene loads); taken once.
    static void requestOpeningPage(int pageNr);

    void HandleMouseEvent(platform::SceneObject* target, MouseEventType type);
    void DoCloseDetails(platform::SceneObject* target, MouseEventType type);
    void DoNextClick(platform::SceneObject* target, MouseEventType type);
    void DoPrevClick(platform::SceneObject* target, MouseEventType type);
    void DoNextChapterClick(platform::SceneObject* target, MouseEventType type);
    void DoPrevChapterClick(platform::SceneObject* target, MouseEventType type);

    // Whether the detail view is shown.
    bool detailOpen() const;
    // The loaders behind the cache: they count the images alive.
    const platform::ImageLoader& spreadImages() const { return *spreads_; }
    const platform::ImageLoader& detailImages() const { return *details_; }
    // Whether a spread of the kept set is still decoding.
    bool decoding() const;
    // Waits for every decode in flight and shows what it gave (scripted runs, tests).
    void finishDecodes();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The magazine reader: shows the magazine spread by spread from images named after their pages.");
        f.field("useAtlas", &VirtualRevista::useAtlas);
        f.field("spriteSheet", &VirtualRevista::spriteSheet);
        f.field("doubleLocationInResources", &VirtualRevista::doubleLocationInResources)
            .note("the folder of the spread images under resources/, ending in \"/\" (spread 4-5 is \"<folder>4-5.png\")");
        f.field("detailLocationInResources", &VirtualRevista::detailLocationInResources)
            .note("the folder of the detail images, ending in \"/\" (page 5's second is \"<folder>5_2.png\")");
        f.field("pages", &VirtualRevista::pages);
        f.field("neighboringPagesToCache", &VirtualRevista::neighboringPagesToCache)
            .note("spreads kept decoded on each side of the current one");
        f.field("autoLoad", &VirtualRevista::autoLoad);
        f.field("doublePageRenderer", &VirtualRevista::doublePageRenderer);
        f.field("pageColliders", &VirtualRevista::pageColliders)
            .note("up to four colliders over the spread: 0, 1 open the left page's details 1 and 2; 2, 3 the right page's");
        f.field("previewFrame", &VirtualRevista::previewFrame);
        f.field("previewImage", &VirtualRevista::previewImage);
        f.field("detailViewHolder", &VirtualRevista::detailViewHolder);
        f.field("detailView", &VirtualRevista::detailView);
        f.field("detailViewBackButton", &VirtualRevista::detailViewBackButton);
        f.field("detailCaption", &VirtualRevista::detailCaption);
        f.field("hiddenInDetailMode", &VirtualRevista::hiddenInDetailMode);
        f.field("pageNumberField", &VirtualRevista::pageNumberField);
        f.field("nextBtn", &VirtualRevista::nextBtn);
        f.field("prevBtn", &VirtualRevista::prevBtn);
        f.field("nextChapterBtns", &VirtualRevista::nextChapterBtns);
        f.field("prevChapterBtns", &VirtualRevista::prevChapterBtns);
        f.field("chapterPageNumbers", &VirtualRevista::chapterPageNumbers);
        f.field("hasContent", &VirtualRevista::hasContent);
        f.field("content", &VirtualRevista::content);
        f.field("contentButtons", &VirtualRevista::contentButtons);
        f.field("contentOpenButton", &VirtualRevista::contentOpenButton);
        f.field("contentCloseButton", &VirtualRevista::contentCloseButton);
    }
    // What `magazine --check` asks of it beyond reading its fields (MagazineChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void onCreate() override;
    void start() override;
    void update() override;

private:
    void cache();
    void loadSpread(PageDefinition& def, bool urgent);
    std::shared_ptr<const platform::Sprite> loadDetail(const std::string& name);
    void showCurrent();
    void updatePreview();
    void placePreview(int area);
    bool openDetailAt(int i);
    void setupChapterNavigation();
    int areaIndex(const platform::SceneObject* target) const;
    static platform::Routine unblockAtEndOfFrame(VirtualRevista* self);

    bool blockPreview = false;
    platform::Event<> initialized_;
    std::unique_ptr<platform::ImageLoader> spreads_, details_;
    std::shared_ptr<platform::SpriteSheet> sheet_;
    std::uint64_t unblockGeneration_ = 0;
    // The objects of hiddenInDetailMode that the open detail hid.
    std::vector<ObjectRef> hiddenByDetail_;
};

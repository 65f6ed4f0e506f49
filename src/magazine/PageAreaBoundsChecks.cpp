/*
 * Compares the magazine's page areas and detail slots with the images in the product's resources
 * and writes each mismatch into a ContentReport. The two functions at the end are the entry
 * points: one takes an area manager, the other a reader, and each hands over to a worker in the
 * anonymous namespace. Both workers rebuild a Reader from the component's JSON, which answers
 * which spread holds a page, how large it is and whether a detail image exists. Nothing is kept
 * between calls, so the two checks can run in either order.
 */
#include "magazine/PageAreaBoundsChecks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "magazine/AreasFile.h"
#include "magazine/ClickablePageArea.h"
#include "platform/render/SpriteSheet.h"
#include "platform/resources/ImageHeader.h"
#include "platform/resources/Resources.h"

namespace fs = std::filesystem;
using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

namespace {

// Spreads, details and the overlay are all searched with this one list, so a format added here
// counts for all three. The list's backing array lives as long as this namespace-scope object.
const std::initializer_list<const char*> kImageExtensions = {".png", ".jpg", ".jpeg", ".bmp"};

// A missing member and one that is not a string both come back as an empty string, so callers need
// no type check of their own.
std::string text(const Json& j, const char* member) {
    auto it = j.find(member);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Rounds to two decimals for messages: 3.14159 becomes 3.14, and 2.5 stays 2.5 without a trailing
// zero. The stream keeps its default six significant digits, so 12345.678 prints as 12345.7.
std::string number(double v) {
    std::ostringstream out;
    out << std::round(v * 100) / 100;
    return out.str();
}

// The size an image file's header declares (PNG, JPEG), or nothing.
std::optional<platform::ImageSize> declaredSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 64 KiB rather than a few bytes, because in a JPEG the segment with the size comes after
    // metadata segments of varying length.
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cuts the buffer to what was really read. A file that cannot be opened gives a count of 0 and
    // so an empty head, not 64 KiB of zero bytes.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return platform::declaredImageSize(head);
}

// A reader as the checks see it: its spreads and where their images are.
struct Reader {
    struct Spread {
        std::vector<int> pages;
        std::string name;  // "4-5"
    };
    const CheckedComponent* component = nullptr;
    std::vector<Spread> spreads;
    std::string spreadFolder, detailFolder;
    std::shared_ptr<platform::SpriteSheet> sheet;  // when the reader uses an atlas
    std::vector<bool> colliders;                   // which of the four detail colliders are set

    // Reads the JSON leniently: a member that is missing or of the wrong type leaves its field
    // empty instead of failing.
    static Reader of(const ContentChecker& checker, const CheckedComponent& c) {
        Reader r;
        r.component = &c;
        r.spreadFolder = text(*c.json, "doubleLocationInResources");
        r.detailFolder = text(*c.json, "detailLocationInResources");
        if (const Json* atlas = c.member("useAtlas"); atlas && atlas->is_boolean() && atlas->get<bool>()) {
            // When loading throws, `sheet` stays null, and size and hasDetail then look for
            // separate image files.
            try {
                r.sheet = platform::SpriteSheet::load(checker.product(), text(*c.json, "spriteSheet"));
            } catch (const std::exception&) {  // reported by the reader's own check
            }
        }
        if (const Json* pages = c.member("pages"); pages && pages->is_array())
            for (auto& page : *pages) {
                // Each entry of `pages` adds a spread, even one without usable page numbers, so
                // that an index into `spreads` is also the index into the JSON array. checkDetails
                // relies on this when it names `.pages[i]`.
                Spread s;
                if (auto numbers = page.find("pageNumbers"); numbers != page.end() && numbers->is_array())
                    for (auto& n : *numbers)
                        if (n.is_number_integer()) s.pages.push_back(n.get<int>());
                // Joins the numbers with a hyphen: pages 4 and 5 give "4-5", a single page 1 gives
                // "1". This name is also the image's name in the folder or the atlas.
                for (std::size_t k = 0; k < s.pages.size(); ++k)
                    s.name += (k ? "-" : "") + std::to_string(s.pages[k]);
                r.spreads.push_back(std::move(s));
            }
        // A null entry is stored as false rather than skipped, since the position in the list
        // tells which detail the collider opens.
        if (const Json* list = c.member("pageColliders"); list && list->is_array())
            for (auto& collider : *list) r.colliders.push_back(!collider.is_null());
        return r;
    }

    // The pointer leads into this Reader's own `spreads` and is valid only while that vector is
    // unchanged. If two spreads list the same page, the first one wins.
    const Spread* spreadWith(int page) const {
        for (auto& s : spreads)
            if (std::find(s.pages.begin(), s.pages.end(), page) != s.pages.end()) return &s;
        return nullptr;
    }

    // An atlas is asked for the bare name, while a file search puts the folder in front of it. The
    // two strings are joined as they are, so the folder value must bring its own trailing slash.
    bool hasDetail(const ContentChecker& checker, const std::string& name) const {
        if (sheet) return sheet->getSprite(name) != nullptr;
        return !platform::findResourceFile(checker.product(), detailFolder + name, kImageExtensions).empty();
    }

    // The spread's size in world units, when its image can be measured.
    std::optional<std::pair<double, double>> size(const ContentChecker& checker, const Spread& s) const {
        // Pixels divided by this give world units: at 100 pixels per unit, an image of 2048 x 1024
        // pixels measures 20.48 x 10.24.
        const double ppu = checker.product().number("pixelsPerUnit", 100);
        if (sheet) {
            auto sprite = sheet->getSprite(s.name);
            if (!sprite) return std::nullopt;
            return std::pair{sprite->rect().width / ppu, sprite->rect().height / ppu};
        }
        auto file = platform::findResourceFile(checker.product(), spreadFolder + s.name, kImageExtensions);
        if (file.empty()) return std::nullopt;
        auto declared = declaredSize(file);
        // Without a size the caller skips the bounds test for this spread, so an image that cannot
        // be measured causes no false error.
        if (!declared) return std::nullopt;
        return std::pair{declared->width / ppu, declared->height / ppu};
    }
};

// The reader an area manager follows: the one its `reader` field names, else the first of its file.
std::optional<CheckedComponent> readerOf(const ContentChecker& checker, const CheckedComponent& manager) {
    std::string id = text(*manager.json, "reader");
    // Reduces a reference to its object id: in "#reader/VirtualRevista" the slash is at index 7,
    // so 6 characters from index 1 give "reader". Without a slash, everything after the "#" is
    // kept.
    if (!id.empty() && id[0] == '#') id = id.substr(1, id.find('/') == std::string::npos ? std::string::npos : id.find('/') - 1);
    std::optional<CheckedComponent> first;
    for (auto& c : checker.componentsOfType("VirtualRevista")) {
        // Object ids are compared only within the manager's own scene file, so a reader of the
        // same id in another file is not picked.
        if (c.file != manager.file) continue;
        if (c.object == id) return c;
        if (!first) first = c;
    }
    return first;
}

// The size of the overlay texture in pixels, or nothing when the product has none.
std::optional<platform::ImageSize> overlaySize(const ContentChecker& checker) {
    auto file = platform::findResourceFile(checker.product(), ClickablePageArea::kOverlayTexture, kImageExtensions);
    // Nothing here means that the file is missing, which checkAreas reports once. A file that
    // exists but cannot be measured must not end up the same way.
    if (file.empty()) return std::nullopt;
    // An image of another format is measured when it is decoded: take it as large enough.
    return declaredSize(file).value_or(platform::ImageSize{1 << 30, 1 << 30});
}

bool declaresLayer(const platform::Product& product, const std::string& layer) {
    auto it = product.settings().find("sortingLayers");
    // A product without a list of sorting layers counts as having just "Default".
    if (it == product.settings().end() || !it->is_array()) return layer == "Default";
    return std::any_of(it->begin(), it->end(), [&](auto& l) { return l.is_string() && l.template get<std::string>() == layer; });
}

void checkAreas(const ContentChecker& checker, const CheckedComponent& c, ContentReport& report) {
    const std::string folderName = text(*c.json, "JsonPath");
    const fs::path folder = checker.product().resourcesDir() / folderName;
    // With an error code, a folder that is missing or cannot be read ends the loop instead of
    // throwing, and `files` stays empty.
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // rfind with position 0 is a prefix test. It also guarantees that the stem has at least
        // four characters, which substr(4) below needs.
        if (it->path().extension() == ".json" && name.rfind("Page", 0) == 0) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run. The order
    // is by text, so Page10 comes before Page2.
    std::sort(files.begin(), files.end());
    if (files.empty()) return;

    auto readerComponent = readerOf(checker, c);
    std::optional<Reader> reader;
    if (readerComponent) reader = Reader::of(checker, *readerComponent);
    const auto overlay = overlaySize(checker);
    bool anyArea = false;

    for (auto& file : files) {
        const std::string label = fs::relative(file, checker.product().dir(), ec).string();
        std::string error, unreadable;
        auto areas = AreasFile::readFile(file, &error, &unreadable);
        if (!areas) continue;  // reported with the file's member by the manager's own check
        const std::string stem = file.stem().string();
        // Stays -1 when no number follows the prefix: "Page12" gives 12, while "Page" alone makes
        // stoi throw. With a reader present, such a file finds no spread and is skipped.
        int page = -1;
        try {
            page = std::stoi(stem.substr(4));
        } catch (const std::exception&) {
        }
        // The reader asks for the file of the even page at or before the page shown (a cover shown
        // alone as page 1 reads Page0); a file for pages the reader lacks is the page-areas
        // check's to report.
        const Reader::Spread* spread = reader && page >= 0 ? reader->spreadWith(page) : nullptr;
        // For Page0 no spread holds page 0, so page 1 is tried and finds the cover. Page4 is found
        // at once on a spread of pages 4 and 5.
        if (reader && page >= 0 && !spread) spread = reader->spreadWith(page + 1);
        const auto list = areas->Areas();
        // Skips only when there is a reader to compare with. Without one, the areas cannot be
        // placed on a spread, but their overlay size is still checked below.
        if (reader && !spread) continue;
        auto size = spread ? reader->size(checker, *spread) : std::nullopt;
        for (std::size_t i = 0; i < list.size(); ++i) {
            anyArea = true;
            const AreaRect r = list[i].Rect();
            const std::string field = "Areas[" + std::to_string(i) + "].Rect";
            const std::string name = "the area \"" + list[i].Metadata() + "\"";
            if (size) {
                const double halfW = size->first / 2, halfH = size->second / 2;
                // A rectangle may have a negative width or height, so the edges are sorted first:
                // x 2 with width -3 spans -1 to 2.
                const double left = std::min(r.x, r.x + r.width), right = std::max(r.x, r.x + r.width);
                const double bottom = std::min(r.y, r.y + r.height), top = std::max(r.y, r.y + r.height);
                // Lets an area that ends exactly on the spread's edge pass despite rounding. At
                // 100 pixels per unit it amounts to a hundredth of a pixel.
                const double eps = 1e-4;
                if (left < -halfW - eps || right > halfW + eps || bottom < -halfH - eps || top > halfH + eps)
                    report.error(label, "", field,
                                 name + " (x " + number(left) + " to " + number(right) + ", y " + number(bottom) +
                                     " to " + number(top) + ") lies outside the spread " + spread->name + " (x " +
                                     number(-halfW) + " to " + number(halfW) + ", y " + number(-halfH) + " to " +
                                     number(halfH) +
                                     ", world units with the spread centred on 0): the part outside cannot be "
                                     "seen; move it onto the spread (x and y are its lower-left corner)");
            }
            if (overlay) {
                // Rounded to whole pixels, so that 300.2 counts as 300 and still fits a texture
                // 300 pixels wide.
                const double w = std::round(std::abs(r.width) * ClickablePageArea::kOverlayPixelsPerUnit);
                const double h = std::round(std::abs(r.height) * ClickablePageArea::kOverlayPixelsPerUnit);
                if (w > static_cast<double>(overlay->width) || h > static_cast<double>(overlay->height))
                    report.warning(label, "", field,
                                   name + " needs an overlay of " + number(w) + " x " + number(h) + " pixels, but " +
                                       std::string(ClickablePageArea::kOverlayTexture) + " is " +
                                       std::to_string(overlay->width) + " x " + std::to_string(overlay->height) +
                                       ": its overlay is cut; make resources/" + ClickablePageArea::kOverlayTexture +
                                       ".png at least that large");
            }
        }
    }
    // A product whose files lay out no area needs neither overlay texture nor layer, so neither is
    // asked for.
    if (!anyArea) return;
    // Reported once against the manager, since the texture is shared; the size warning above needs
    // a texture to compare with and is given per area.
    if (!overlay)
        report.warning(c.file, c.object, c.field + ".JsonPath",
                       std::string("the page areas have no overlay: the product has no texture ") +
                           ClickablePageArea::kOverlayTexture + "; add resources/" + ClickablePageArea::kOverlayTexture +
                           ".png (any colour: the overlay tints it), as large as the largest area at " +
                           number(ClickablePageArea::kOverlayPixelsPerUnit) + " pixels a unit");
    if (!declaresLayer(checker.product(), ClickablePageArea::kOverlayLayer))
        report.error("product.json", "", "sortingLayers",
                     std::string("the page areas of ") + c.file + " draw their overlays on the sorting layer \"" +
                         ClickablePageArea::kOverlayLayer + "\", which is not declared; add \"" +
                         ClickablePageArea::kOverlayLayer + "\" to sortingLayers, after the spread's layer");
}

// The metadata of every area that the area managers of a scene file lay out.
std::set<std::string> areaNames(const ContentChecker& checker, const std::string& file) {
    std::set<std::string> names;
    for (auto& manager : checker.componentsOfType("DefaultAreaManager")) {
        if (manager.file != file) continue;
        std::error_code ec;
        const fs::path folder = checker.product().resourcesDir() / text(*manager.json, "JsonPath");
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            // Takes every .json file of the folder, whereas checkAreas keeps only names that begin
            // with "Page".
            if (it->path().extension() != ".json") continue;
            std::string error, unreadable;
            if (auto areas = AreasFile::readFile(it->path(), &error, &unreadable))
                for (auto& area : areas->Areas()) names.insert(area.Metadata());
        }
    }
    return names;
}

// The detail images something points at: a page collider of a spread that has details at all,
// or an area named after the detail.
void checkDetails(const ContentChecker& checker, const CheckedComponent& c, ContentReport& report) {
    Reader reader = Reader::of(checker, c);
    auto named = areaNames(checker, c.file);
    // An area with a voice of its own says its caption rather than opening a detail.
    for (auto& answer : checker.componentsOfType("PageAreaAnswer")) {
        if (answer.file != c.file) continue;
        const std::string voices = text(*answer.json, "voiceLocationInResources");
        // PageAreaAnswer tries the detail first and the voice second, so a name with a voice file
        // still answers without a detail image. If "6_3" has a sound under the voice folder, it is
        // dropped here and no picture is asked for on the area's account.
        std::erase_if(named, [&](const std::string& name) {
            return !platform::findResourceFile(checker.product(), voices + name, {".ogg", ".wav", ".mp3"}).empty();
        });
    }
    for (std::size_t i = 0; i < reader.spreads.size(); ++i) {
        const auto& spread = reader.spreads[i];
        std::vector<std::pair<std::string, std::string>> missing;  // the image, what points at it
        bool any = false;
        // Two pages with two details each match the four collider slots; further pages of a spread
        // are not looked at.
        for (std::size_t p = 0; p < spread.pages.size() && p < 2; ++p)
            for (int k = 1; k <= 2; ++k) {
                const std::string detail = std::to_string(spread.pages[p]) + "_" + std::to_string(k);
                // For pages 6 and 7, the details 6_1, 6_2, 7_1 and 7_2 map to the slots 0, 1, 2
                // and 3.
                const std::size_t collider = p * 2 + static_cast<std::size_t>(k - 1);
                // The branches exclude each other, so a detail is listed at most once, and an
                // area's claim takes precedence over a collider's. A slot beyond the end of the
                // collider list counts as unset.
                if (reader.hasDetail(checker, detail))
                    any = true;
                else if (named.count(detail))
                    missing.emplace_back(detail, "the area \"" + detail + "\" names it");
                else if (collider < reader.colliders.size() && reader.colliders[collider])
                    missing.emplace_back(detail, "pageColliders[" + std::to_string(collider) + "] opens it");
            }
        // Runs after all slots are seen, because a later one may be the first to set `any`.
        // Collider entries count only if the spread has some detail image; area entries always do.
        // They are told apart by the opening words of `why`, so rewording that text above changes
        // what is reported.
        for (auto& [detail, why] : missing)
            if (any || why.rfind("the area", 0) == 0)
                report.warning(c.file, c.object, c.field + ".pages[" + std::to_string(i) + "]",
                               "no detail image \"" + detail + "\" (looked for resources/" + reader.detailFolder +
                                   detail + ".png), and " + why + ": add the picture");
    }
}

}  // namespace

// Expects an area manager: `JsonPath` and `reader` are read from its JSON.
void checkPageAreaBounds(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkAreas(checker, c, report);
}

// Expects a reader: its pages, folders, atlas and colliders are read from its JSON, and only areas
// and voices of the same scene file are considered.
void checkDetailImages(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkDetails(checker, c, report);
}

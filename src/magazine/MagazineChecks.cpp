/*
 * Checks a product's magazine from its JSON and its files: each checkContent() takes one component
 * and adds errors or warnings that name the file, the object and the member. The helpers at the
 * top read JSON leniently, so that a missing or mistyped member becomes an empty value. The
 * reader's check compares page definitions with images and captions, while the others follow a
 * component's link to a reader, to areas files or to voices. Where two checks meet the same fault,
 * one of them stays silent and leaves it to the other.
 */
#include "magazine/MagazineChecks.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "magazine/AreasFile.h"
#include "magazine/ContentButton.h"
#include "magazine/DefaultAreaManager.h"
#include "magazine/PageAreaAnswer.h"
#include "magazine/SwipeLeafing.h"
#include "magazine/VirtualRevista.h"
#include "platform/audio/AudioClip.h"
#include "platform/json/JsonDocument.h"
#include "platform/render/SpriteSheet.h"
#include "platform/resources/ImageHeader.h"
#include "platform/resources/Resources.h"

namespace {

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

// A missing member and one that is not a string both give an empty string, so callers cannot tell
// them apart from an empty value.
std::string text(const Json& j, const char* member) {
    auto it = j.find(member);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The reader's images as the run finds them: from its sprite sheet, or from the resources.
struct ReaderImages {
    // Held by reference, so the product must outlive this object.
    const platform::Product& product;
    std::shared_ptr<platform::SpriteSheet> sheet;
    std::string spreads, details;
    // Pictures that are there but that the run would refuse (beyond the image caps), with why.
    mutable std::vector<std::pair<std::string, std::string>> refused;

    // With a sheet the name alone is looked up and the prefix is ignored. A picture file that
    // fails the image check still counts as existing, so it is not also reported as missing; its
    // reason waits in `refused` until the caller collects it.
    bool exists(const std::string& prefix, const std::string& name) const {
        if (sheet) return sheet->getSprite(name) != nullptr;
        const auto file = platform::findResourceFile(product, prefix + name, {".png", ".jpg", ".jpeg", ".bmp"});
        if (file.empty()) return false;
        try {
            platform::checkImageFile(file);
        } catch (const std::exception& e) {
            refused.emplace_back(prefix + name, e.what());
        }
        return true;
    }
    bool spread(const std::string& name) const { return exists(spreads, name); }
    bool detail(const std::string& name) const { return exists(details, name); }
};

// The page numbers of each of the reader's page definitions (a definition that is not a list of
// whole numbers gives an empty list).
std::vector<std::vector<int>> definitions(const Json& reader) {
    // There is one entry per definition, even for a malformed one, so entry i always belongs to
    // `pages[i]`; the reader's check indexes both with the same i.
    std::vector<std::vector<int>> out;
    auto pages = reader.find("pages");
    if (pages == reader.end() || !pages->is_array()) return out;
    for (auto& def : *pages) {
        std::vector<int> list;
        auto numbers = def.is_object() ? def.find("pageNumbers") : def.end();
        if (def.is_object() && numbers != def.end() && numbers->is_array())
            for (auto& n : *numbers)
                if (n.is_number_integer()) list.push_back(n.get<int>());
        out.push_back(std::move(list));
    }
    return out;
}

// The set is sorted and free of duplicates, which pageRange() relies on to find the lowest and
// highest page at its ends.
std::set<int> pageSet(const Json& reader) {
    std::set<int> all;
    for (auto& list : definitions(reader)) all.insert(list.begin(), list.end());
    return all;
}

// Gives only the two ends, not the gaps: pages 2, 3 and 8 read as "2 to 8".
std::string pageRange(const std::set<int>& pages) {
    if (pages.empty()) return "it has no pages";
    return "its pages are " + std::to_string(*pages.begin()) + " to " + std::to_string(*pages.rbegin());
}

// The components of a type in one file.
std::vector<CheckedComponent> inFile(const ContentChecker& checker, const std::string& type, const std::string& file) {
    std::vector<CheckedComponent> out;
    // `file` must be spelled exactly as the checker spells it, since the two are compared as text.
    for (auto& c : checker.componentsOfType(type))
        if (c.file == file) out.push_back(c);
    return out;
}

// The spread areas files of a folder ("Page*.json"), sorted.
std::vector<std::filesystem::path> areasFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list and no exception.
    // The search for "Page" is pinned to position 0, so it tests how the name begins.
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && entry.path().filename().string().rfind("Page", 0) == 0) files.push_back(entry.path());
    // The order is that of text, not of numbers: "Page10.json" comes before "Page4.json". It keeps
    // the report in the same order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<VirtualRevistAreas> readAreas(const std::filesystem::path& file, std::string* error,
                                           std::string* unreadable = nullptr) {
    return AreasFile::readFile(file, error, unreadable);
}

std::string relative(const ContentChecker& checker, const std::filesystem::path& file) {
    std::error_code ec;
    // When no relative path can be made, the error code keeps this from throwing and the result is
    // empty.
    return std::filesystem::relative(file, checker.product().dir(), ec).string();
}

}  // namespace

void VirtualRevista::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    const auto& product = checker.product();
    auto pages = c.json->find("pages");
    // Without a list of pages there is nothing to compare, so the check ends without a message of
    // its own.
    if (pages == c.json->end() || !pages->is_array()) return;
    ReaderImages images{product, nullptr, text(*c.json, "doubleLocationInResources"), text(*c.json, "detailLocationInResources"), {}};
    if (c.flag("useAtlas", false)) {
        try {
            images.sheet = platform::SpriteSheet::load(product, text(*c.json, "spriteSheet"));
        } catch (const std::exception& e) {
            // One error and out: without its sheet every image would look missing, and each would
            // add an error that only repeats this one.
            report.error(c.file, c.object, c.field + ".spriteSheet", e.what());
            return;
        }
    }
    const std::string where = images.sheet ? " in the sheet" : "";
    // A reader without detail areas shows no details: their images are not asked for.
    auto colliders = c.json->find("pageColliders");
    // Only a non-empty array counts; without it the loop over details is skipped, captions
    // included.
    const bool showsDetails = colliders != c.json->end() && colliders->is_array() && !colliders->empty();
    // A reader that shows captions needs one for every detail.
    const bool showsCaptions = c.member("detailCaption") != nullptr;
    const auto defs = definitions(*c.json);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const auto& list = defs[i];
        const Json& def = (*pages)[i];
        const std::string at = c.field + ".pages[" + std::to_string(i) + "]";
        if (list.empty()) {
            report.error(c.file, c.object, at + ".pageNumbers", "a page definition needs at least one page number");
            continue;
        }
        std::string name;
        // The spread image is named after its pages joined by hyphens: pages 4 and 5 give "4-5", a
        // single page 1 gives "1".
        for (std::size_t k = 0; k < list.size(); ++k) name += (k ? "-" : "") + std::to_string(list[k]);
        if (!images.spread(name))
            report.error(c.file, c.object, at,
                         "no spread image \"" + name + "\"" +
                             (images.sheet ? where : " (looked for resources/" + images.spreads + name + ".png, .jpg, .jpeg and .bmp)"));
        // Reports the refused pictures gathered so far under the current definition and empties
        // the list. It runs after the spread and again after the details, so that each refusal is
        // told once and at the right `pages[i]`.
        auto reportRefused = [&] {
            for (auto& [image, why] : images.refused) report.error(c.file, c.object, at, why);
            images.refused.clear();
        };
        reportRefused();
        const Json* captions = def.is_object() && def.contains("captions") ? &def["captions"] : nullptr;
        // Fewer captions than details pass here; a gap is found detail by detail further down.
        if (captions && (!captions->is_array() || captions->size() > 2 * list.size()))
            report.error(c.file, c.object, at + ".captions",
                         "two captions a page, in the order of its details: at most " + std::to_string(2 * list.size()));
        if (!showsDetails) continue;
        for (std::size_t p = 0; p < list.size(); ++p)
            for (int k = 1; k <= 2; ++k) {
                // Captions run page by page, two to a page. In the spread 4-5, page 5 has p = 1,
                // so its second detail (k = 2) takes index 2 + 1 = 3 and the image "5_2".
                const std::size_t index = 2 * p + static_cast<std::size_t>(k - 1);
                const std::string detail = std::to_string(list[p]) + "_" + std::to_string(k);
                const bool has = images.detail(detail);
                std::string caption;
                // A caption that is beyond the end of the list or not a string counts as empty.
                if (captions && captions->is_array() && index < captions->size() && (*captions)[index].is_string())
                    caption = (*captions)[index].get<std::string>();
                const std::string captionField = at + ".captions[" + std::to_string(index) + "]";
                // An image without a caption is a fault only if the reader shows captions, but a
                // caption without an image is one either way.
                if (has && caption.empty() && showsCaptions)
                    report.error(c.file, c.object, captionField, "detail \"" + detail + "\" has no caption");
                else if (!has && !caption.empty())
                    report.error(c.file, c.object, captionField,
                                 "a caption for detail \"" + detail + "\", which has no image" +
                                     (images.sheet ? where : " (looked for resources/" + images.details + detail + ".png)"));
            }
        reportRefused();
    }
    const std::set<int> all = pageSet(*c.json);
    if (auto* openings = c.member("chapterPageNumbers"); openings && openings->is_array())
        for (std::size_t i = 0; i < openings->size(); ++i)
            if ((*openings)[i].is_number_integer() && !all.count((*openings)[i].get<int>()))
                report.error(c.file, c.object, c.field + ".chapterPageNumbers[" + std::to_string(i) + "]",
                             "page " + std::to_string((*openings)[i].get<int>()) + " is not in the magazine; " + pageRange(all));
}

// A contents entry opens a page of the magazine: of the reader in its own scene, or of the
// reader of the scene it names.
void ContentButton::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    const std::string scene = text(*c.json, "scene");
    // Without a `scene`, the reader is sought in the button's own file.
    std::string file = c.file;
    if (!scene.empty()) {
        if (!checker.hasScene(scene)) {
            // The standard contents' entry opens "Revista": a product without a magazine of
            // that name writes its own contents or has no contents button.
            if (checker.isStandardFile(c.file)) return;
            report.error(c.file, c.object, c.field + ".scene", "no scene \"" + scene + "\"");
            return;
        }
        // Built in the form that inFile() compares with the `file` of each component.
        file = "scenes/" + scene + ".json";
    }
    const auto readers = inFile(checker, "VirtualRevista", file);
    if (readers.empty()) {
        // Only a named scene must hold a reader; a button without `scene` in a file that has no
        // reader passes.
        if (!scene.empty()) report.error(c.file, c.object, c.field + ".scene", "scene \"" + scene + "\" has no magazine reader");
        return;
    }
    const int page = static_cast<int>(c.number("chapterPageIndex", 0));
    // Page 0 from another scene opens the magazine where it starts (the standard contents' entry).
    if (page == 0 && !scene.empty()) return;
    // A file may hold several readers: the page must be in each of them, and every one that lacks
    // it adds its own error.
    for (auto& r : readers) {
        const std::set<int> all = pageSet(*r.json);
        if (!all.count(page))
            report.error(c.file, c.object, c.field + ".chapterPageIndex",
                         "page " + std::to_string(page) + " is not in the magazine of " + r.file + "; " + pageRange(all));
    }
}

// A swipe leafs a reader, by a share of the screen's width, within some time.
void SwipeLeafing::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    const auto* reader = c.member("reader");
    // An explicit null and an empty string count as no reader, just like a missing member.
    if (!reader || reader->is_null() || (reader->is_string() && reader->get<std::string>().empty()))
        report.error(c.file, c.object, c.field + ".reader", "no reader to leaf (\"#id/VirtualRevista\")");
    const double distance = c.number("minDistance", 0.12);
    // Both ends are refused, 0 as well as 1. The negated test also refuses a NaN, for which every
    // comparison is false. A missing member takes the default 0.12 and passes.
    if (!(distance > 0 && distance < 1))
        report.error(c.file, c.object, c.field + ".minDistance",
                     "must be a share of the screen's width above 0 and below 1");
    if (!(c.number("maxSeconds", 0.8) > 0))
        report.error(c.file, c.object, c.field + ".maxSeconds", "must be above 0: no swipe could be quick enough");
}

void DefaultAreaManager::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    const std::filesystem::path folder = checker.product().resourcesDir() / text(*c.json, "JsonPath");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        // Only a warning, since a magazine may do without areas altogether.
        report.warning(c.file, c.object, c.field + ".JsonPath", "no folder resources/" + text(*c.json, "JsonPath") + ": no page has areas");
        return;
    }
    for (auto& file : areasFiles(folder)) {
        std::string error, unreadable;
        if (readAreas(file, &error, &unreadable)) continue;
        // A file that could not be read has no member to point to; otherwise the text of `error`
        // is taken apart below.
        if (!unreadable.empty())
            report.error(relative(checker, file), "", "", unreadable);
        else
            report.error(relative(checker, file), "", error.substr(0, error.find(':')),
                         error.substr(error.find(':') == std::string::npos ? 0 : error.find(':') + 2));
    }
}

// Every area of the magazine answers a click: a detail of its spread, or a voice.
void PageAreaAnswer::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    const auto readers = inFile(checker, "VirtualRevista", c.file);
    const auto managers = inFile(checker, "DefaultAreaManager", c.file);
    if (!c.member("areaManager")) report.error(c.file, c.object, c.field + ".areaManager", "missing: no area is answered");
    // Areas can be judged only with both a reader and a manager in the same file; the first of
    // each is used from here on.
    if (managers.empty() || readers.empty()) return;
    const Json& reader = *readers.front().json;
    // The spread prefix stays empty because only details are looked up here.
    ReaderImages images{checker.product(), nullptr, "", text(reader, "detailLocationInResources"), {}};
    if (auto atlas = reader.find("useAtlas"); atlas != reader.end() && atlas->is_boolean() && atlas->get<bool>()) {
        try {
            images.sheet = platform::SpriteSheet::load(checker.product(), text(reader, "spriteSheet"));
        } catch (const std::exception&) {
            return;  // the reader's own check reports it
        }
    }
    const std::string voices = text(*c.json, "voiceLocationInResources");
    const std::set<int> all = pageSet(reader);
    for (auto& file : areasFiles(checker.product().resourcesDir() / text(*managers.front().json, "JsonPath"))) {
        auto areas = readAreas(file, nullptr);
        if (!areas) continue;  // the manager's check reports it
        const std::string name = file.stem().string();
        // areasFiles() lets through only names that begin with "Page", so skipping four characters
        // is within the string: "Page4" gives 4. A name with no digits there gives 0.
        const int left = std::atoi(name.c_str() + 4);
        // A spread counts as shown if the reader has either of its pages, as the manager loads
        // Page4 for page 4 and for page 5.
        if (!all.count(left) && !all.count(left + 1))
            report.warning(relative(checker, file), "", "", "the magazine has neither page " + std::to_string(left) + " nor " +
                                                                std::to_string(left + 1) + ": these areas are never shown");
        const auto list = areas->Areas();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string metadata = list[i].Metadata();
            // Reads the digits at the start and stops at the first other character: "4_1" gives 4,
            // and a name that starts with a letter gives 0.
            const int page = std::atoi(metadata.c_str());
            // The page must be one of this spread: "6_1" in Page4.json is no detail here, even if
            // its image exists, and has to pass as a voice below.
            const bool ownDetail = (page == left || page == left + 1) && images.detail(metadata);
            if (ownDetail) continue;
            // Tested before the name is joined to the voices folder, so that only letters, digits,
            // _ and - reach the file search.
            if (!PageAreaAnswer::plainName(metadata)) {
                report.warning(relative(checker, file), metadata, "Areas[" + std::to_string(i) + "].Metadata",
                               "not a plain name (letters, digits, _ and -): it names no voice");
                continue;
            }
            if (!platform::findAudioFile(checker.product(), voices + metadata).empty()) continue;
            // Reached only when neither a detail nor a voice fits. It is a warning and not an
            // error, and the loop goes on to the next area.
            report.warning(relative(checker, file), metadata, "Areas[" + std::to_string(i) + "].Metadata",
                           "neither a detail of this spread nor a voice (resources/" + voices + metadata +
                               ".ogg or .wav): a click on it does nothing");
        }
    }
}

#include "magazine/MagazineChecks.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "magazine/AreasFile.h"
#include "platform/json/JsonDocument.h"
#include "platform/render/SpriteSheet.h"
#include "platform/resources/ImageHeader.h"
#include "platform/resources/Resources.h"

namespace {

std::string text(const platform::Json& j, const char* member) {
    auto it = j.find(member);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void addMagazineChecks(platform::ContentChecker& checker) {
    checker.addComponentCheck("VirtualRevista", [&checker](const platform::CheckedComponent& c, platform::ContentReport& report) {
        const auto& product = checker.product();
        auto pages = c.json->find("pages");
        if (pages == c.json->end() || !pages->is_array()) return;
        auto atlas = c.json->find("useAtlas");
        const bool useAtlas = atlas != c.json->end() && atlas->is_boolean() && atlas->get<bool>();
        std::shared_ptr<platform::SpriteSheet> sheet;
        if (useAtlas) {
            try {
                sheet = platform::SpriteSheet::load(product, text(*c.json, "spriteSheet"));
            } catch (const std::exception& e) {
                report.error(c.file, c.object, c.field + ".spriteSheet", e.what());
                return;
            }
        }
        // A reader without detail areas shows no details: their images are not asked for.
        auto colliders = c.json->find("pageColliders");
        const bool showsDetails = colliders != c.json->end() && colliders->is_array() && !colliders->empty();
        const std::string spreads = text(*c.json, "doubleLocationInResources");
        const std::string details = text(*c.json, "detailLocationInResources");
        // Whether the picture is there; one the run would refuse (beyond the image caps) is
        // reported here too, with the reason.
        auto exists = [&](const std::string& prefix, const std::string& name, const std::string& at) {
            if (sheet) return sheet->getSprite(name) != nullptr;
            const auto file = platform::findResourceFile(product, prefix + name, {".png", ".jpg", ".jpeg", ".bmp"});
            if (file.empty()) return false;
            try {
                platform::checkImageFile(file);
            } catch (const std::exception& e) {
                report.error(c.file, c.object, at, e.what());
            }
            return true;
        };
        for (std::size_t i = 0; i < pages->size(); ++i) {
            auto numbers = (*pages)[i].find("pageNumbers");
            if (numbers == (*pages)[i].end() || !numbers->is_array()) continue;
            std::string name;
            std::vector<int> list;
            for (auto& n : *numbers)
                if (n.is_number_integer()) list.push_back(n.get<int>());
            for (std::size_t k = 0; k < list.size(); ++k) name += (k ? "-" : "") + std::to_string(list[k]);
            const std::string at = c.field + ".pages[" + std::to_string(i) + "]";
            if (list.empty()) {
                report.error(c.file, c.object, at + ".pageNumbers", "a page definition needs at least one page number");
                continue;
            }
            if (!exists(spreads, name, at))
                report.error(c.file, c.object, at,
                             "no spread image \"" + name + "\"" +
                                 (sheet ? " in the sheet" : " (looked for resources/" + spreads + name + ".png, .jpg, .jpeg and .bmp)"));
            for (int p : showsDetails ? list : std::vector<int>{})
                for (int k = 1; k <= 2; ++k) {
                    const std::string detail = std::to_string(p) + "_" + std::to_string(k);
                    if (!exists(details, detail, at))
                        report.warning(c.file, c.object, at,
                                       "no detail image \"" + detail + "\"" +
                                           (sheet ? " in the sheet" : " (looked for resources/" + details + detail + ".png)"));
                }
        }
    });

    checker.addComponentCheck("DefaultAreaManager", [&checker](const platform::CheckedComponent& c, platform::ContentReport& report) {
        const std::filesystem::path folder = checker.product().resourcesDir() / text(*c.json, "JsonPath");
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            report.warning(c.file, c.object, c.field + ".JsonPath", "no folder resources/" + text(*c.json, "JsonPath") + ": no page has areas");
            return;
        }
        std::vector<std::filesystem::path> files;
        for (auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json" && entry.path().filename().string().rfind("Page", 0) == 0) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            const std::string rel = std::filesystem::relative(file, checker.product().dir(), ec).string();
            std::string error;
            std::optional<std::string> bytes;
            try {
                bytes = platform::json::readDocumentFile(file, rel);
            } catch (const platform::json::DocumentError& e) {
                report.error(rel, "", "", e.reason());
                continue;
            }
            if (!bytes) continue;  // gone since the folder was listed
            if (!AreasFile::read(*bytes, &error)) {
                report.error(rel, "", error.substr(0, error.find(':')), error.substr(error.find(':') == std::string::npos ? 0 : error.find(':') + 2));
            }
        }
    });
}

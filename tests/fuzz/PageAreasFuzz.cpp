// A page's areas file: any text is either refused with the member at fault, or gives at most
// the cap of areas whose detail pictures stay in the resources folder, and what is read writes
// a file that reads back the same.

#include <filesystem>

#include "FuzzCheck.h"
#include "magazine/AreasFile.h"
#include "platform/json/ContentLimits.h"
#include "platform/resources/Product.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::text(data, size);
    std::string error;
    auto areas = AreasFile::read(text, &error);
    if (!areas) {
        fuzz::check(!error.empty(), "refused without a reason");
        return 0;
    }
    fuzz::check(areas->Areas().size() <= platform::limits::kMaxPageAreas, "more areas than the cap");
    // An area's metadata names its detail picture under the details folder; the program looks a
    // name up only when it is a safe relative path, and such a path never leaves the folder.
    const std::filesystem::path resources = "/product/resources";
    for (const auto& area : areas->Areas()) {
        const std::string path = "magazine/details/" + area.Metadata();
        if (!platform::isSafeRelativePath(path)) continue;
        const auto full = (resources / path).lexically_normal();
        auto rel = full.lexically_relative(resources);
        fuzz::check(!rel.empty() && *rel.begin() != "..", "a detail picture outside the resources: " + path);
    }
    const std::string written = AreasFile::write(*areas);
    std::string again;
    auto reread = AreasFile::read(written, &again);
    if (!reread) fuzz::fail("a written areas file is refused: " + again + "\n" + written);
    fuzz::check(AreasFile::write(*reread) == written, "the areas changed on a second read:\n" + written);
    return 0;
}

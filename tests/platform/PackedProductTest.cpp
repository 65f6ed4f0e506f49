// The product packed with the application and read through SDL's file layer: unpacked whole, once
// per version, refusing a list that names a file outside its folder, and never marked done when
// a file is short.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/resources/Product.h"
#include "platform/storage/Files.h"
#include "platform/storage/PackedProduct.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using platform::storage::Files;
using platform::storage::PackedProduct;

namespace {

// The demo product packed as a build packs it: the folder and its files.txt.
fs::path packDemo(const fs::path& where) {
    const fs::path packed = where / "assets/product";
    // Only the parent folder is needed: the recursive copy creates the product folder itself.
    fs::create_directories(packed.parent_path());
    fs::copy(platform::testing::Harness::sourceDir() / "content/demo", packed, fs::copy_options::recursive);
    // The folder is listed before files.txt is written, so the list does not name itself.
    Files::writeAllText(packed / "files.txt", PackedProduct::fileList(PackedProduct::listFolder(packed)));
    return packed;
}

}  // namespace

TEST(PackedProduct, TheDemoIsUnpackedWholeOncePerVersionAndLoads) {
    platform::testing::ScratchFolder scratch;
    const fs::path packed = packDemo(scratch.path());
    const fs::path target = scratch.path() / "internal/product";
    std::size_t told = 0, total = 0;
    EXPECT_TRUE(PackedProduct::unpack(packed.string(), target, "1.0", [&](std::size_t done, std::size_t all) {
        // Progress is told after each file, counting up by one without gaps.
        EXPECT_EQ(done, told + 1);
        told = done;
        total = all;
    }));
    // files.txt lies in the folder by now, and the number must still match the total that unpack
    // reported.
    const auto entries = PackedProduct::listFolder(packed);
    EXPECT_EQ(total, entries.size());
    EXPECT_GT(entries.size(), 50u);
    for (const auto& e : entries) {
        // Stops here on a missing file, before its bytes are read.
        ASSERT_TRUE(Files::exists(target / e.path)) << e.path;
        EXPECT_EQ(Files::readAllBytes(target / e.path), Files::readAllBytes(packed / e.path)) << e.path;
    }
    auto product = platform::Product::load(target);
    EXPECT_EQ(product->name(), "magazine-demo");

    // The same version again copies nothing; a new one copies again.
    Files::writeAllText(target / "product.json", "{}");
    // The changed product.json serves as a trace: it stays "{}" if nothing was copied, and gets
    // its packed content back with version 1.1.
    EXPECT_FALSE(PackedProduct::unpack(packed.string(), target, "1.0"));
    EXPECT_EQ(Files::readAllText(target / "product.json"), "{}");
    EXPECT_TRUE(PackedProduct::unpack(packed.string(), target, "1.1"));
    EXPECT_EQ(Files::readAllBytes(target / "product.json"), Files::readAllBytes(packed / "product.json"));
}

TEST(PackedProduct, AListNamingAFileOutsideItsFolderIsRefused) {
    // In turn: a step up, an absolute path, a dot segment, a backslash, a size that is no number,
    // a missing path and an empty segment.
    const char* bad[] = {"3 ../evil", "3 /etc/passwd", "3 a/./b", "3 a\\b", "x scenes/a.json", "3", "3 a//b"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        try {
            // The bad line is the second, so the message must start with "files.txt:2: ", the name
            // given here and the line number.
            PackedProduct::parseFileList(std::string("1 good.json\n") + line + "\n", "files.txt");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("files.txt:2: ", 0), 0u) << e.what();
        }
    }
    // Blank lines are skipped, and the last line needs no line break.
    auto entries = PackedProduct::parseFileList("12 scenes/Interface.json\n\n7 product.json", "files.txt");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "scenes/Interface.json");
    EXPECT_EQ(entries[0].size, 12u);
}

TEST(PackedProduct, AShortOrMissingFileLeavesTheUnpackUnmarked) {
    platform::testing::ScratchFolder scratch;
    const fs::path packed = scratch.path() / "packed";
    fs::create_directories(packed);
    Files::writeAllText(packed / "a.txt", "abc");
    // Lists 5 bytes where the file has 3.
    Files::writeAllText(packed / "files.txt", "5 a.txt\n");
    const fs::path target = scratch.path() / "target";
    try {
        PackedProduct::unpack(packed.string(), target, "1");
        ADD_FAILURE() << "a short file was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("a.txt: 3 bytes unpacked, 5 listed"), std::string::npos) << e.what();
    }
    // The mark is what would make a later unpack of this version skip the work, so a failed one
    // must not leave it.
    EXPECT_FALSE(Files::exists(target / ".unpacked"));
    Files::writeAllText(packed / "files.txt", "3 a.txt\n1 gone.txt\n");
    // Same target and version as before: with no mark unpack tries again instead of returning
    // false. The size of a.txt is right now, and the file that is not there makes it fail.
    EXPECT_THROW(PackedProduct::unpack(packed.string(), target, "1"), std::runtime_error);
    EXPECT_FALSE(Files::exists(target / ".unpacked"));
}

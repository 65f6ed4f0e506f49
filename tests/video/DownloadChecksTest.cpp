// `magazine --check` on the downloader's content: the download base and the downloader scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "video/DownloadChecks.h"

namespace fs = std::filesystem;

// The function returns a description of the fault, and an empty text means the base is accepted.
// The cases show that it needs http or https, a host and a closing slash, and that a query or a
// space is refused even when the text ends in a slash.
TEST(DownloadChecks, ADownloadBaseIsAWebFolder) {
    const std::pair<const char*, bool> cases[] = {{"http://127.0.0.1:18473/demo/offline/", true},
                                                  {"https://videos.example/", true},
                                                  {"http://127.0.0.1/demo/offline", false},
                                                  {"ftp://host/dir/", false},
                                                  {"https:///dir/", false},
                                                  {"http://host/dir/?x=1/", false},
                                                  {"http://host/a b/", false},
                                                  {"", false}};
    for (auto& [base, ok] : cases) EXPECT_EQ(downloadBaseFault(base).empty(), ok) << base;
}

TEST(DownloadChecks, TheCheckNamesFileObjectAndField) {
    platform::testing::ScratchFolder dir;
    const fs::path product = dir.path() / "p";
    fs::copy(platform::testing::Harness::sourceDir() / "content/demo", product, fs::copy_options::recursive);
    auto edit = [](const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text = std::regex_replace(text, std::regex(from), to);
        std::ofstream(file) << text;
    };
    edit(product / "scenes/Startup.json", "18473/demo/offline/", "18473/demo/offline");
    edit(product / "scenes/VideoDownloader.json", R"("list": "#downloader/GenericDownloadList", )", "");
    auto r = platform::testing::runCommand({MAGAZINE_BINARY, "--check", "--content", product.string()});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("scenes/Startup.json: error: object 'config': field "
                         "'components[0].ProductConfig.DOWNLOAD_URL_BASE': does not end with \"/\""),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("scenes/VideoDownloader.json: error: object 'downloader': field "
                         "'components[1].VideoDownloader.list': missing"),
              std::string::npos)
        << r.out;
}

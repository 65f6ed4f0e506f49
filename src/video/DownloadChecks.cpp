/*
 * Checks the address that downloads are fetched from and the members a downloader needs.
 * downloadBaseFault judges the bare text and returns the first fault it meets; checkDownloadBase
 * takes that text from the configuration and turns a non-empty answer into an error. The
 * downloader's own check is separate and looks only at whether its members are present.
 */
#include "video/DownloadChecks.h"

#include "video/VideoDownloader.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

std::string downloadBaseFault(const std::string& base) {
    std::size_t hostStart = 0;
    if (base.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (base.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return "not an http:// or https:// address";
    const std::size_t hostEnd = base.find_first_of("/?#", hostStart);
    if (hostEnd == hostStart || hostStart == base.size()) return "no host after the scheme";
    if (base.find_first_of("?#", hostStart) != std::string::npos)
        return "a query or fragment: the file names are appended to the address";
    // back() needs a non-empty text, which the scheme tests above ensure.
    if (base.back() != '/') return "does not end with \"/\": the file names are appended to it without one";
    // Unsigned, because a signed char would make bytes above 0x7f negative and so match the
    // control character test.
    for (unsigned char ch : base)
        if (ch <= 0x20 || ch == 0x7f) return "a space or control character in the address";
    return {};
}

void checkDownloadBase(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    auto base = c.json->find("DOWNLOAD_URL_BASE");
    if (base == c.json->end() || !base->is_string() || *base == "UNDEFINED") return;
    if (auto fault = downloadBaseFault(base->get<std::string>()); !fault.empty())
        report.error(c.file, c.object, c.field + ".DOWNLOAD_URL_BASE",
                     fault + " (" + base->get<std::string>() + ")");
}

void VideoDownloader::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    // A member set to null counts as missing.
    auto has = [&](const char* name) {
        auto it = c.json->find(name);
        return it != c.json->end() && !it->is_null();
    };
    if (!has("list"))
        report.error(c.file, c.object, c.field + ".list",
                     "missing: the downloader cannot read the download list (a GenericDownloadList)");
    if (!has("bar"))
        report.warning(c.file, c.object, c.field + ".bar", "missing: the download shows no progress bar");
    if (!has("statusText"))
        report.warning(c.file, c.object, c.field + ".statusText",
                       "missing: the download shows no status line");
}

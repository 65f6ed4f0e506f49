#pragma once
// What `magazine --check` asks of the video downloader beyond the scene reader's checks: a
// download base address that names a web server and a folder on it, and a downloader scene
// whose component has its list (without it nothing can be read) and shows its progress.

#include <string>

#include "platform/scene/ContentChecker.h"

// The product configuration's DOWNLOAD_URL_BASE (the downloader's own check is its checkContent).
void checkDownloadBase(const platform::CheckedComponent& c, platform::ContentReport& report, const platform::ContentChecker& checker);

// Why `base` cannot be a DOWNLOAD_URL_BASE (the names are appended to it); empty when it can.
std::string downloadBaseFault(const std::string& base);

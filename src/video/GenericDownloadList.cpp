/*
 * Reads the whole text before touching the members, so a refused list changes neither.
 */
#include "video/GenericDownloadList.h"

void GenericDownloadList::parse(const std::string& json) {
    auto entries = VetraUtils::Video::readDownloadList(json);
    fileNames = std::move(entries.names);
    fileSizeInBytes = std::move(entries.sizes);
}

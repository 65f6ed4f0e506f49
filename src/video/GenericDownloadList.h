/*
 * Holds a download list as two parallel vectors, open to scene content through describeFields and
 * to readers through the IDownloadList getters, which hand out copies.
 */
#pragma once
// The download list component of the "VideoDownloader" scene (see IDownloadList.h).

#include "video/IDownloadList.h"

class GenericDownloadList : public IDownloadList {
    PLATFORM_COMPONENT(GenericDownloadList)
public:
    std::vector<std::string> fileNames;
    // Entry i is the size of fileNames[i], so both vectors must change together.
    std::vector<std::int64_t> fileSizeInBytes;

    std::vector<std::string> getFileNames() override { return fileNames; }
    std::vector<std::int64_t> getFileSizez() override { return fileSizeInBytes; }
    void parse(const std::string& json) override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The download list of the \"VideoDownloader\" scene.");
        f.field("fileNames", &GenericDownloadList::fileNames);
        f.field("fileSizeInBytes", &GenericDownloadList::fileSizeInBytes);
    }
};

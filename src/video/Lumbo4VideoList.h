#pragma once
// The second download list component: it reads the same format in the same way as
// GenericDownloadList; older products' scenes name it.

#include "video/GenericDownloadList.h"

class Lumbo4VideoList : public GenericDownloadList {
    PLATFORM_COMPONENT(Lumbo4VideoList)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A second download list of the \"VideoDownloader\" scene, in the same format.");
        f.field("fileNames", &Lumbo4VideoList::fileNames);
        f.field("fileSizeInBytes", &Lumbo4VideoList::fileSizeInBytes);
    }
};

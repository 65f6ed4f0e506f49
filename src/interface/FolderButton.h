#pragma once
// Opens the resources folder `folderName` that lies beside the application's data folder in
// the desktop's file browser. The button shows only where that folder exists.

#include <string>

#include "platform/core/Component.h"

class FolderButton : public platform::Component {
    PLATFORM_COMPONENT(FolderButton)
public:
    std::string folderName = "Resurse";

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Opens a resources folder that lies beside the application's data folder.");
        f.field("folderName", &FolderButton::folderName);
    }

protected:
    void start() override;
};

#pragma once
// Where the user is in the chapter play-lists: the chapter index and the position in
// its play-list, in the progress file "progress.sav". Setting the indices changes the memory only;
// applySettingsChange() writes them.

#include <memory>

#include "persistence/SaveFile.h"

namespace VetraUtils::Data {

class ActionListSave {
public:
    static constexpr const char* FILE_NAME = "progress.sav";
    static constexpr const char* CURRENT_CHAPTER = "CURRENT_CHAPTER";
    static constexpr const char* ACTION_INDEX = "ACTION_INDEX";

    // Created on first use (reads or creates the progress file).
    static ActionListSave& getInstance();

    int currentChapterIndex();
    void setCurrentChapterIndex(int index);
    int currentActionIndex();
    void setCurrentActionIndex(int index);

    // Writes the progress file.
    void applySettingsChange();
    // Both indices 0, then write.
    void ResetData();

    SaveFile& saveFile() { return *saveFile_; }

private:
    ActionListSave();
    int readIndex(const char* key);

    std::unique_ptr<SaveFile> saveFile_;
};

}  // namespace VetraUtils::Data

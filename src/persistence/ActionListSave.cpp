/*
 * Keeps two integers in one save file through a single, engine-owned instance made on first use.
 * Getters and setters work on the SaveFile object, and applySettingsChange and ResetData flush it.
 */
#include "persistence/ActionListSave.h"

#include "persistence/ProductFolder.h"
#include "platform/core/EngineOwned.h"

namespace VetraUtils::Data {
namespace {

std::unique_ptr<ActionListSave>& slot() {
    return platform::EngineOwned<std::unique_ptr<ActionListSave>, ActionListSave>{}.get();
}

}  // namespace

ActionListSave& ActionListSave::getInstance() {
    auto& instance = slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new ActionListSave());
    return *instance;
}

ActionListSave::ActionListSave()
    : saveFile_(std::make_unique<SaveFile>(saveFileFolderName(), FILE_NAME, false, false, nullptr, false)) {
    // A new file has no indices yet, so both are stored as 0 at once.
    if (saveFile_->IsNewSaveFile()) ResetData();
}

// Any exception while reading the entry gives 0, the same start position that ResetData stores.
int ActionListSave::readIndex(const char* key) {
    try {
        return (*saveFile_)[key].asInt();
    } catch (...) {
        return 0;
    }
}

int ActionListSave::currentChapterIndex() { return readIndex(CURRENT_CHAPTER); }
int ActionListSave::currentActionIndex() { return readIndex(ACTION_INDEX); }
void ActionListSave::setCurrentChapterIndex(int index) { (*saveFile_)[CURRENT_CHAPTER].setInt(index); }
void ActionListSave::setCurrentActionIndex(int index) { (*saveFile_)[ACTION_INDEX].setInt(index); }

void ActionListSave::applySettingsChange() { saveFile_->Flush(); }

void ActionListSave::ResetData() {
    (*saveFile_)[CURRENT_CHAPTER].setInt(0);
    (*saveFile_)[ACTION_INDEX].setInt(0);
    saveFile_->Flush();
}

}  // namespace VetraUtils::Data

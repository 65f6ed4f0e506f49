#include "persistence/SaveFile.h"

#include "persistence/AndroidSaveFileIO.h"
#include "persistence/FallbackSaveFileIO.h"
#include "platform/core/Log.h"
#include "platform/json/JsonParser.h"

namespace VetraUtils::Data {

using platform::json::Member;
using platform::json::Node;
using platform::json::NodePtr;

std::vector<std::unique_ptr<ISaveFileIO>> SaveFile::defaultLayers() {
    std::vector<std::unique_ptr<ISaveFileIO>> layers;
    layers.push_back(std::make_unique<AndroidSaveFileIO>());
    layers.push_back(std::make_unique<FallbackSaveFileIO>());
    return layers;
}

SaveFile::SaveFile(std::string folderName, std::string fName, bool encrypted, bool forceNew,
                   NodePtr defaultValues, bool debug)
    : SaveFile(std::move(folderName), std::move(fName), encrypted, forceNew, std::move(defaultValues), debug,
               defaultLayers()) {}

SaveFile::SaveFile(std::string folderName, std::string fName, bool /*encrypted*/, bool forceNew,
                   NodePtr defaultValues, bool debug, std::vector<std::unique_ptr<ISaveFileIO>> layers)
    : ioLayers_(std::move(layers)), implicitDefaultValues_(Node::makeObject()) {
    fileWriteDone_ = true;
    IsDebug = debug;
    defaultValues_ = defaultValues ? std::move(defaultValues) : implicitDefaultValues_;
    for (auto& layer : ioLayers_)
        layer->FileWriteCompelte.add(this, [this](bool success) { onFileWriteComplete(success); });
    folder_ = std::move(folderName);
    name_ = std::move(fName);
    // Every save file is stored encrypted, whatever the caller asked for.
    encrypted_ = true;
    readOrCreate(forceNew);
}

SaveFile::~SaveFile() {
    for (auto& layer : ioLayers_) layer->FileWriteCompelte.removeOwner(this);
}

void SaveFile::readOrCreate(bool forceNew) {
    if (!forceNew) {
        bool anyFailed = false;
        for (auto& layer : ioLayers_) {
            bool exists = false;
            try {
                exists = layer->SaveFileExists(folder_, name_);
            } catch (...) {
                exists = false;
            }
            if (!exists) continue;
            try {
                NodePtr parsed = platform::json::parse(layer->ReadFile(folder_, name_, encrypted_));
                if (parsed->isObject()) {
                    isNewSaveFile_ = false;
                    curSaveFile_ = std::move(parsed);
                    return;
                }
            } catch (...) {
            }
            anyFailed = true;
            warn("Failed to read SaveFile " + name_ + " using " + std::string(layer->typeName()) + ".");
        }
        if (anyFailed)
            warn("Failed to read SaveFile " + name_ + " using any available method. Will create new file!");
    }
    isNewSaveFile_ = true;
    curSaveFile_ = defaultValues_;
    Flush();
}

Member SaveFile::operator[](std::string_view key) {
    if (NodePtr node = curSaveFile_->get(key)) return Member(curSaveFile_, std::string(key), std::move(node));
    if (NodePtr fallback = defaultValues_->get(key)) {
        curSaveFile_->set(key, fallback);
        return Member(curSaveFile_, std::string(key), std::move(fallback));
    }
    return Member(curSaveFile_, std::string(key), nullptr);
}

void SaveFile::set(std::string_view key, NodePtr node) { curSaveFile_->set(key, std::move(node)); }

void SaveFile::Flush() {
    info("Flushing save file " + name_);
    fileWriteDone_ = false;
    const std::string text = curSaveFile_->toString();
    for (auto& layer : ioLayers_) {
        try {
            layer->WriteFile(folder_, name_, text, encrypted_);
        } catch (...) {
            warn("Failed to write SaveFile " + name_ + " using " + std::string(layer->typeName()) + ".");
        }
    }
}

bool SaveFile::HasFlag(std::string_view name) const { return curSaveFile_ && curSaveFile_->has(name); }

std::vector<std::string> SaveFile::Flags() const {
    if (!curSaveFile_) return {};
    return curSaveFile_->keys();
}

std::string SaveFile::ToString() const {
    if (!curSaveFile_) return name_ + " - null";
    return name_ + " - " + curSaveFile_->toString();
}

void SaveFile::onFileWriteComplete(bool success) {
    if (!success) warn("Failed to write data: " + ToString());
    fileWriteDone_ = true;
}

// A save file in debug mode logs through the online logger at WARNING and INFO. Until
// that logger exists its lines go to the platform log as well; no save file of this system is in
// debug mode.
void SaveFile::warn(const std::string& text) const { platform::Log::warning(text); }
void SaveFile::info(const std::string& text) const { platform::Log::info(text); }

}  // namespace VetraUtils::Data

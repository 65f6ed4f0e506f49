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

// A layer whose storage could not be asked (LayerUnavailable) is not a layer without a copy:
// its copy may be the only good one, so it is never written in this run, and when no layer gave
// a copy the defaults stay in memory and no layer is written at all, since a fresh copy in a layer
// read before it would hide it at the next start. A layer that held no copy or a damaged one
// before the copy that was read gets that copy again, so the file stays redundant.
void SaveFile::readOrCreate(bool forceNew) {
    unreadable_.assign(ioLayers_.size(), false);
    if (!forceNew) {
        bool anyFailed = false;
        std::vector<std::size_t> lacking;
        for (std::size_t i = 0; i < ioLayers_.size(); ++i) {
            auto& layer = ioLayers_[i];
            const CopyPresence presence = layer->probeCopy(folder_, name_);
            if (presence == CopyPresence::Absent) {
                lacking.push_back(i);
                continue;
            }
            std::string reason;
            if (presence == CopyPresence::Present) {
                try {
                    NodePtr parsed = platform::json::parse(layer->ReadFile(folder_, name_, encrypted_));
                    if (parsed->isObject()) {
                        isNewSaveFile_ = false;
                        curSaveFile_ = std::move(parsed);
                        // The layers after this one are looked at too: one without a copy or
                        // with a damaged one gets this copy now, not at the next write.
                        for (std::size_t k = i + 1; k < ioLayers_.size(); ++k)
                            if (lacksGoodCopy(k)) lacking.push_back(k);
                        restore(lacking, i);
                        return;
                    }
                    reason = "the copy is not a JSON object";
                } catch (const LayerUnavailable& e) {
                    unreadable_[i] = true;
                    reason = e.what();
                } catch (const std::exception& e) {
                    reason = e.what();
                } catch (...) {
                    reason = "unknown error";
                }
            } else {
                unreadable_[i] = true;
                reason = "the storage cannot be asked";
            }
            if (!unreadable_[i]) lacking.push_back(i);
            anyFailed = true;
            info("SaveFile " + name_ + " cannot be read from " + std::string(layer->typeName()) + ": " + reason);
            warn("Failed to read SaveFile " + name_ + " using " + std::string(layer->typeName()) + ".");
        }
        if (anyFailed)
            warn("Failed to read SaveFile " + name_ + " using any available method. Will create new file!");
    }
    isNewSaveFile_ = true;
    curSaveFile_ = defaultValues_;
    for (bool unreadable : unreadable_)
        if (unreadable) {
            writesHeld_ = true;
            warn("SaveFile " + name_ +
                 " is kept in memory: a storage layer could not be read, and a new copy would hide the one it "
                 "holds.");
            return;
        }
    Flush();
}

bool SaveFile::lacksGoodCopy(std::size_t layer) {
    auto& io = ioLayers_[layer];
    const CopyPresence presence = io->probeCopy(folder_, name_);
    if (presence == CopyPresence::Absent) return true;
    // A layer that cannot be asked now is left alone; its next write is tried as usual.
    if (presence == CopyPresence::Unavailable) return false;
    try {
        if (platform::json::parse(io->ReadFile(folder_, name_, encrypted_))->isObject()) return false;
    } catch (const LayerUnavailable&) {
        return false;
    } catch (...) {
    }
    info("The copy of SaveFile " + name_ + " in " + std::string(io->typeName()) + " is damaged; it is replaced.");
    return true;
}

bool SaveFile::writeLayer(std::size_t layer, const std::string& text) {
    // Counted before the call: a layer that stores at once reports during it.
    ++writesInFlight_;
    try {
        ioLayers_[layer]->WriteFile(folder_, name_, text, encrypted_);
        return true;
    } catch (...) {
        // A layer that throws has not reported and will not.
        if (writesInFlight_ > 0) --writesInFlight_;
        return false;
    }
}

void SaveFile::restore(const std::vector<std::size_t>& lacking, std::size_t source) {
    if (lacking.empty()) return;
    const std::string text = curSaveFile_->toString();
    for (std::size_t i : lacking) {
        if (writeLayer(i, text)) {
            info("Restored the copy of SaveFile " + name_ + " in " + std::string(ioLayers_[i]->typeName()) +
                 " from " + std::string(ioLayers_[source]->typeName()) + ".");
        } else {
            warn("Failed to write SaveFile " + name_ + " using " + std::string(ioLayers_[i]->typeName()) + ".");
        }
    }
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
    if (writesHeld_) return;
    const std::string text = curSaveFile_->toString();
    for (std::size_t i = 0; i < ioLayers_.size(); ++i) {
        if (i < unreadable_.size() && unreadable_[i]) continue;
        if (!writeLayer(i, text))
            warn("Failed to write SaveFile " + name_ + " using " + std::string(ioLayers_[i]->typeName()) + ".");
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
    if (writesInFlight_ > 0) --writesInFlight_;
}

// A save file in debug mode logs through the online logger at WARNING and INFO. Until
// that logger exists its lines go to the platform log as well; no save file of this system is in
// debug mode.
void SaveFile::warn(const std::string& text) const { platform::Log::warning(text); }
void SaveFile::info(const std::string& text) const { platform::Log::info(text); }

}  // namespace VetraUtils::Data

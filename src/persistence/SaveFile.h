#pragma once
// A named, persistent JSON object: the settings file, "progress.sav", the score files.
//
// Read or created once, in the constructor, from the first storage layer that holds a readable
// copy; every layer keeps a complete copy, and Flush() writes them all. A layer whose storage
// could not be read is left alone (see readOrCreate). Members are read and
// written as nodes of the document model: (*file)["KEY"].asInt(), file["KEY"].setFloat(0.7f).
// Reading a member that only the defaults have adds the default node itself to the content;
// reading a missing one gives the model's placeholder. Nothing is stored until Flush().

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/ISaveFileIO.h"
#include "platform/json/JsonNode.h"

namespace VetraUtils::Data {

class SaveFile {
public:
    // The layers of this build, in reading order: the file in the persistent data folder, then the
    // preference store (the device's two layers, file then preference store, on the desktop too).
    static std::vector<std::unique_ptr<ISaveFileIO>> defaultLayers();

    SaveFile(std::string folderName, std::string fName, bool encrypted, bool forceNew,
             platform::json::NodePtr defaultValues = nullptr, bool debug = false);
    // The same with the given layers (tests, and builds that store elsewhere).
    SaveFile(std::string folderName, std::string fName, bool encrypted, bool forceNew,
             platform::json::NodePtr defaultValues, bool debug,
             std::vector<std::unique_ptr<ISaveFileIO>> layers);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Member read by key: the current value, a default value (now part of the content), or the
    // placeholder bound to the content and the key.
    platform::json::Member operator[](std::string_view key);
    // Member write by key: replaces the member's node, or adds it at the end.
    void set(std::string_view key, platform::json::NodePtr node);

    // Writes the current content's text through every layer.
    void Flush();

    // Whether the current content has the member (defaults are not consulted).
    bool HasFlag(std::string_view name) const;
    // The member names of the current content, in their order.
    std::vector<std::string> Flags() const;

    bool IsNewSaveFile() const { return isNewSaveFile_; }
    bool Encrypted() const { return encrypted_; }
    const std::string& Name() const { return name_; }
    const std::string& Folder() const { return folder_; }
    // Whether every layer's write has reported (a layer that retries reports later).
    bool FileWriteDone() const { return writesInFlight_ == 0; }
    bool IsDebug = false;

    // "<Name> - <content's JSON text>", or "<Name> - null" without content.
    std::string ToString() const;

    const platform::json::NodePtr& CurSaveFile() const { return curSaveFile_; }
    const platform::json::NodePtr& DefaultValues() const { return defaultValues_; }
    const platform::json::NodePtr& ImplicitDefaultValues() const { return implicitDefaultValues_; }
    const std::vector<std::unique_ptr<ISaveFileIO>>& IOLayers() const { return ioLayers_; }

private:
    void readOrCreate(bool forceNew);
    // Writes the content that was read from layer `source` to the layers `lacking`.
    void restore(const std::vector<std::size_t>& lacking, std::size_t source);
    // Whether a layer after the one read holds no copy or a damaged one.
    bool lacksGoodCopy(std::size_t layer);
    // Writes the text through one layer, counting it in flight until the layer reports; false
    // when the layer threw.
    bool writeLayer(std::size_t layer, const std::string& text);
    void onFileWriteComplete(bool success);
    void warn(const std::string& text) const;
    void info(const std::string& text) const;

    std::vector<std::unique_ptr<ISaveFileIO>> ioLayers_;
    platform::json::NodePtr implicitDefaultValues_;
    platform::json::NodePtr defaultValues_;
    platform::json::NodePtr curSaveFile_;
    std::string folder_;
    std::string name_;
    bool isNewSaveFile_ = false;
    bool encrypted_ = true;
    // Layer writes that have not reported yet.
    std::size_t writesInFlight_ = 0;
    // Per layer: its storage could not be read at construction, so it is not written.
    std::vector<bool> unreadable_;
    // No layer gave a copy and one could not be read: nothing is written in this run.
    bool writesHeld_ = false;
};

}  // namespace VetraUtils::Data

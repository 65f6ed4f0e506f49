#pragma once
// Per-game scores of one profile in the score file <profile>_points.sav, optionally the
// best score only, and a chapter's scores in game order. The stars games keep their best star
// scores in one (minigames/WonStars.h), which the home screen's star counter adds up.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "persistence/SaveFile.h"

namespace VetraUtils::Data {

// Maps chapter and game numbers to game scene names and back.
class ISceneNameHandler {
public:
    virtual ~ISceneNameHandler() = default;
    virtual std::string contruct(int cap, int game) = 0;
    // [chapter, game]
    virtual std::array<int, 2> parse(const std::string& name) = 0;
};

// "cap" + chapter + "game" + game, decimal numbers without padding.
class DefaultSceneNameHandler : public ISceneNameHandler {
public:
    std::string contruct(int cap, int game) override;
    // A name not of this form fails with the integer parser's error (std::invalid_argument).
    std::array<int, 2> parse(const std::string& name) override;
};

class ScoreKeeper {
public:
    static constexpr const char* PROFILE = "profile";

    // Makes a keeper the current instance (replacing a previous one). A profile name that is
    // empty or contains "/", "\\", "..", ":" or a control character is refused with
    // std::invalid_argument. A null handler means DefaultSceneNameHandler.
    static ScoreKeeper& createInstance(const std::string& profileName, bool saveHighScoreOnly,
                                       std::shared_ptr<ISceneNameHandler> handler);
    // std::runtime_error "ScoreKeeper not initalized!" before createInstance.
    static ScoreKeeper& getInstance();
    static void CleanUp();

    std::string profileName;

    void setScore(const std::string& game, float score);
    void setScore(const std::string& game, int score) { setScore(game, static_cast<float>(score)); }
    float getScore(const std::string& game);
    std::vector<float> getScoresForCap(int cap, int expected);
    std::vector<float> getScoresStartingWith(const std::string& startWith, int expectedCount);
    // Replaces the score file, in every stored copy, by one holding only the profile name.
    void ClearSavedData();

    bool highScoreOnly() const { return highScoreOnly_; }
    ISceneNameHandler& sceneNameHandler() { return *sceneNameHandler_; }
    SaveFile& saveFile() { return *saveFile_; }

    static bool isValidProfileName(const std::string& name);

private:
    ScoreKeeper(const std::string& profileName, bool saveHighScoreOnly,
                std::shared_ptr<ISceneNameHandler> handler);
    std::string fileName() const { return profileName + "_points.sav"; }

    bool highScoreOnly_;
    std::shared_ptr<ISceneNameHandler> sceneNameHandler_;
    std::unique_ptr<SaveFile> saveFile_;
};

}  // namespace VetraUtils::Data

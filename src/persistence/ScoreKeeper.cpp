/*
 * Keeps one profile's scores as members of a SaveFile, keyed by game scene name beside the profile
 * name, with a single current keeper held in a slot. A keeper must be created before it is
 * fetched, and creating another destroys the previous one, which leaves references to it dangling.
 * An accepted score is flushed at once, while reads come from the content in memory. The scene
 * name handler turns stored names into game numbers when scores are collected into a list.
 */
#include "persistence/ScoreKeeper.h"

#include <stdexcept>

#include "persistence/ProductFolder.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"
#include "platform/json/TextForm.h"

namespace VetraUtils::Data {
namespace {

std::unique_ptr<ScoreKeeper>& slot() { return platform::EngineOwned<std::unique_ptr<ScoreKeeper>, ScoreKeeper>{}.get(); }

int parseInt(const std::string& text) {
    if (auto v = platform::tryParseInt32(text)) return *v;
    throw std::invalid_argument("Input string was not in a correct format.");
}

}  // namespace

std::string DefaultSceneNameHandler::contruct(int cap, int game) {
    return "cap" + std::to_string(cap) + "game" + std::to_string(game);
}

// Splits at the first "game": "cap2game3" is cut at position 4, "cap2" loses its prefix, and the
// result is {2, 3}.
std::array<int, 2> DefaultSceneNameHandler::parse(const std::string& name) {
    const auto at = name.find("game");
    if (at == std::string::npos) throw std::invalid_argument("Input string was not in a correct format.");
    std::string chapter = name.substr(0, at);
    if (chapter.rfind("cap", 0) == 0) chapter = chapter.substr(3);
    return {parseInt(chapter), parseInt(name.substr(at + 4))};
}

bool ScoreKeeper::isValidProfileName(const std::string& name) {
    if (name.empty()) return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos || name.find(':') != std::string::npos)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

ScoreKeeper& ScoreKeeper::createInstance(const std::string& profileName, bool saveHighScoreOnly,
                                         std::shared_ptr<ISceneNameHandler> handler) {
    if (!isValidProfileName(profileName))
        throw std::invalid_argument(
            "Invalid profile name: it must not be empty or contain \"/\", \"\\\", \"..\", \":\" or control "
            "characters.");
    // The new keeper is built before the old one is destroyed, so a constructor that throws leaves
    // the old one current.
    slot().reset(new ScoreKeeper(profileName, saveHighScoreOnly, std::move(handler)));
    return *slot();
}

ScoreKeeper& ScoreKeeper::getInstance() {
    if (!slot()) throw std::runtime_error("ScoreKeeper not initalized!");
    return *slot();
}

void ScoreKeeper::CleanUp() { slot().reset(); }

ScoreKeeper::ScoreKeeper(const std::string& name, bool saveHighScoreOnly,
                         std::shared_ptr<ISceneNameHandler> handler)
    : profileName(name),
      highScoreOnly_(saveHighScoreOnly),
      sceneNameHandler_(handler ? std::move(handler) : std::make_shared<DefaultSceneNameHandler>()) {
    // Scores already in the file are kept; only the profile member is set again.
    saveFile_ = std::make_unique<SaveFile>(saveFileFolderName(), fileName(), false, false, nullptr, false);
    (*saveFile_)[PROFILE].setValue(profileName);
    saveFile_->Flush();
}

void ScoreKeeper::setScore(const std::string& game, float score) {
    // With best score only, an equal or lower score returns before any write. The first score of a
    // game is stored even when it is 0 or negative.
    if (saveFile_->HasFlag(game) && highScoreOnly_ && !(score > (*saveFile_)[game].asFloat())) return;
    (*saveFile_)[game].setFloat(score);
    saveFile_->Flush();
}

float ScoreKeeper::getScore(const std::string& game) {
    return saveFile_->HasFlag(game) ? (*saveFile_)[game].asFloat() : 0.0f;
}

std::vector<float> ScoreKeeper::getScoresForCap(int cap, int expected) {
    return getScoresStartingWith("cap" + std::to_string(cap), expected);
}

std::vector<float> ScoreKeeper::getScoresStartingWith(const std::string& startWith, int expectedCount) {
    std::vector<float> scores(static_cast<std::size_t>(expectedCount < 0 ? 0 : expectedCount), 0.0f);
    for (const std::string& name : saveFile_->Flags()) {
        if (name.rfind(startWith, 0) != 0) continue;
        // Game numbers start at 1, so game 1 lands at index 0. With 3 expected and games 1 and 4
        // saved, the list grows to four entries, the two between stay 0, and the count warning
        // follows.
        const int index = sceneNameHandler_->parse(name)[1] - 1;
        if (index < 0) continue;
        while (scores.size() < static_cast<std::size_t>(index) + 1) scores.push_back(0.0f);
        scores[static_cast<std::size_t>(index)] = (*saveFile_)[name].asFloat();
    }
    if (static_cast<int>(scores.size()) != expectedCount)
        platform::Log::warning("Saved scores count and expectedCount do not match!");
    return scores;
}

void ScoreKeeper::ClearSavedData() {
    // Forcing a new file skips the probing of the layers, so a layer left alone because it could
    // not be read is written too. The constructor already flushes an empty object; the profile
    // name follows with the second flush.
    saveFile_ = std::make_unique<SaveFile>(saveFileFolderName(), fileName(), false, true, nullptr, false);
    (*saveFile_)[PROFILE].setValue(profileName);
    saveFile_->Flush();
}

}  // namespace VetraUtils::Data

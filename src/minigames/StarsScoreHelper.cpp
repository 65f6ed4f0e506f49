/*
 * Holds the last percentage and the score mapping in file-level values shared by all callers.
 * GetScore() passes the percentage through iGeter(), which makes and stores a default mapping when
 * there is none, so after ResetScoreGeter() or setting a null mapping the next read falls back to
 * the default.
 */
#include "minigames/StarsScoreHelper.h"

#include "minigames/DefaultStarsScoreGeter.h"
#include "platform/core/EngineOwned.h"

namespace VetraUtils::Interface {

namespace {
struct LastScoreTag;
struct GeterTag;
platform::EngineOwned<int, LastScoreTag> lastScore;
platform::EngineOwned<std::shared_ptr<IStarsScoreGeter>, GeterTag> geter;
}  // namespace

void StarsScoreHelper::setLastScore(int score) { lastScore = score; }
int StarsScoreHelper::LastScore() { return lastScore.get(); }

std::shared_ptr<IStarsScoreGeter> StarsScoreHelper::iGeter() {
    if (!geter.get()) geter = std::make_shared<DefaultStarsScoreGeter>();
    return geter.get();
}

void StarsScoreHelper::setIGeter(std::shared_ptr<IStarsScoreGeter> g) { geter = std::move(g); }

int StarsScoreHelper::GetScore() { return iGeter()->GetScore(LastScore()); }

void StarsScoreHelper::ResetScoreGeter() { geter.get().reset(); }

}  // namespace VetraUtils::Interface

#pragma once
// The listen-and-choose game that deals anew every round: there may be fewer answer objects than
// variants. Each round hides the answers, draws the variant to ask for, puts it on a random
// answer object and a different other variant on each of the rest, and pops them in one after
// the other. Nothing pops in when the game starts. After the stars a fade to black covers the
// screen and the next round is dealt behind it. The outro leads to "cap8game2".

#include "minigames/listen/ListenAndChooseInteractivityGame.h"
#include "navigation/FadeScreen.h"
#include "platform/reflection/ContentCheck.h"

class ListenAndChooseInteractivityC8G1 : public ListenAndChooseInteractivityGame {
    PLATFORM_COMPONENT(ListenAndChooseInteractivityC8G1)
public:
    template <class F>
    static void describeFields(F& f) {
        ListenAndChooseInteractivityGame::describeFields(f);
        f.purpose("A listen-and-choose game: after the instruction a voice names one picture a round and the child clicks it; a wrong one greys until the next round, the right one freezes under a star burst; it is dealt anew every round behind a fade, the named picture on a random card, and it goes on to \"cap8game2\".");
    }
    // What `magazine --check` asks of it beyond reading its fields (ListenAndChooseChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    std::string endLevel() const override { return "cap8game2"; }
    bool everyVariantOnScreen() const override { return false; }
    bool popsInAtStart() const override { return false; }
    bool keepsAnswered() const override { return false; }
    void dealAndSubscribe() override { subscribeAnswers(); }
    void prepareRound() override;
    void targetDrawn(int variant) override;
    void continueAfterStars() override;

private:
    platform::Ref<FadeScreen> fade_;
    bool dealBehindFade_ = false;
};

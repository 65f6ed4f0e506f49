#pragma once
// The castle's listen-and-choose game: the family's game as it is, with its own scene content
// (the rooms of a castle).

#include "minigames/listen/ListenAndChooseInteractivityGame.h"
#include "platform/reflection/ContentCheck.h"

class CastleRoomInteractivityGame : public ListenAndChooseInteractivityGame {
    PLATFORM_COMPONENT(CastleRoomInteractivityGame)
public:
    template <class F>
    static void describeFields(F& f) {
        ListenAndChooseInteractivityGame::describeFields(f);
        f.purpose("A listen-and-choose game: after the instruction a voice names one picture a round and the child clicks it; a wrong one greys until the next round, the right one freezes under a star burst, on the castle's rooms; it ends to the main interface.");
    }
    // What `magazine --check` asks of it beyond reading its fields (ListenAndChooseChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);
};

#pragma once
// The stars a child has won: each stars game's best star score (0, 50, 75 or 100) is kept in the
// score file of the child's profile ("default_points.sav", through ScoreKeeper, best score only),
// and the stars won are the lit stars of those scores added up (100 lights three, 75 two, 50
// one), so replaying a game never counts its stars twice.

#include <string>

namespace VetraUtils::Interface {

class WonStars {
public:
    static constexpr const char* PROFILE_NAME = "default";

    // Keeps `score` for the game scene `game` unless a better one is kept.
    static void record(const std::string& game, int score);
    // The stars won in every game kept so far.
    static int total();
    // The stars a star score lights, of three.
    static int starsOf(int score);
};

}  // namespace VetraUtils::Interface

#pragma once

#include "game/display/results/AMatchScore.hpp"
#include "game/gameSetup/game/Match.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// One box of the knock-out bracket: two flags over their scores, coloured by the user's part in the
// match. It stays linked to one match of the cup and shows it again on request.
class MatchResult : public AMatchScore {
public:
    static constexpr const char* BACKGROUND = "podklad_ko_stage1";
    static constexpr const char* USER_PLAYS_BACKGROUND = "podklad_ko_stage2";
    static constexpr const char* USER_LOST_BACKGROUND = "podklad_ko_stage3";

    MatchResult(const std::string& team1Name, const std::string& team2Name, int team1Score = 0,
                int team2Score = 0);

    void linkMatch(std::shared_ptr<Match> match) { _match = std::move(match); }
    const std::shared_ptr<Match>& match() const { return _match; }
    // Shows the linked match; nothing without one.
    void updateMatchDisplay();
    void showMatch(const Match& match);
    // Flags and scores as given; the background from the linked match's sides and loser.
    void updateData(const std::string& team1Name, const std::string& team2Name, int team1Score = 0,
                    int team2Score = 0);
    void setTeam1Flag(const std::string& teamID);
    void setTeam2Flag(const std::string& teamID);

    void dispose() override;

    int offsetX = 10;
    int offsetY = 2;
    int spacingY = 5;
    int flagSpacing = 10;
    int scoreSpacing = 28;

private:
    void setBackgroundFor(const std::string& team1, const std::string& team2, const std::string& loser);
    void layout() override;

    std::shared_ptr<Match> _match;
};

using MatchResultPtr = std::shared_ptr<MatchResult>;

} // namespace rinkmash

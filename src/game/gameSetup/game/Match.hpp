#pragma once

#include "game/gameSetup/game/IMatch.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// A match between two countries. A side is a fixed country or the place of an earlier source, read
// live. Scores of -1 on both sides mean unplayed.
class Match : public IMatch {
public:
    struct Side {
        std::string team;
        std::shared_ptr<const IMatch> source;
        std::string place = "winner";
    };
    static Side fixed(std::string teamID) { return Side{std::move(teamID), nullptr, "winner"}; }
    static Side from(std::shared_ptr<const IMatch> source, std::string place = "winner") {
        return Side{"", std::move(source), std::move(place)};
    }

    // The most goals one side can have in a saved record; more is damage.
    static constexpr int MAX_SAVED_GOALS = 999;

    Match(std::string matchID, Side team1, Side team2);

    const std::string& matchID() const override { return _matchID; }
    // The fixed id, or the source's current country at the named place ("" while undecided).
    std::string team1ID() const;
    std::string team2ID() const;
    // The side with more goals, or fewer; "" when level (so also while unplayed).
    std::string winner() const override;
    std::string looser() const override;
    bool played() const { return team1Score != -1; }
    // Both sides known.
    bool decidedSides() const { return !team1ID().empty() && !team2ID().empty(); }
    bool holds(const std::string& teamID) const;

    // "" when the country is not in the match.
    std::string getOpponent(const std::string& teamID) const;
    // -2 when the country is not in the match.
    int getTeamScore(const std::string& teamID) const;
    int getOpponentScore(const std::string& teamID) const;
    // Nothing when the country is not in the match.
    void setTeamScore(const std::string& teamID, int score);
    void setOpponentTeamScore(const std::string& teamID, int score);
    void setScores(int s1, int s2) {
        team1Score = s1;
        team2Score = s2;
    }
    void resetScore() { setScores(-1, -1); }

    // Simulates the match when it has no score yet; whatever its score. Each side scores
    // floor(r * factor * maxGoals), factor = stat sum of its country's first character / 300. A match
    // with an undecided side is not simulated (false).
    bool generateScore(int maxGoals = 8);
    bool regenerateScore(int maxGoals = 8);

    void saveMatchData(ICupRecordStore& record) const override;
    std::string toString(int indentLevel = 0) const override;

    int team1Score = -1;
    int team2Score = -1;

private:
    static std::string sideID(const Side& side);
    std::string sideText(const Side& side) const;

    std::string _matchID;
    Side _team1;
    Side _team2;
};

} // namespace rinkmash

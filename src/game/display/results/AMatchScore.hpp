#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// The parts a shown match is made of: a background, two flags and the two scores with a colon. The
// group table's lines and the bracket's boxes lay them out each in their own way.
class AMatchScore : public platform::Sprite {
public:
    int team1Score() const { return _score1->number(); }
    void setTeam1Score(int value);
    int team2Score() const { return _score2->number(); }
    void setTeam2Score(int value);

    const std::string& team1ID() const { return _team1; }
    const std::string& team2ID() const { return _team2; }
    const std::string& backgroundName() const { return _backgroundName; }
    const platform::ImagePtr& flag1() const { return _flag1; }
    const platform::ImagePtr& flag2() const { return _flag2; }

    void dispose() override;

protected:
    AMatchScore(const std::string& background, const std::string& team1, const std::string& team2,
                int score1Registration, int score2Registration);

    virtual void layout() = 0;
    void setFlags(const std::string& team1, const std::string& team2);
    void setBackground(const std::string& name);

    std::string _team1;
    std::string _team2;
    std::string _backgroundName;
    platform::ImagePtr _background;
    platform::ImagePtr _flag1;
    veske::NumberDisplayPtr _score1;
    platform::ImagePtr _colon;
    veske::NumberDisplayPtr _score2;
    platform::ImagePtr _flag2;
};

} // namespace rinkmash

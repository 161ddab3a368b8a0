#pragma once

#include "veske/display/button/BonusLine.hpp"
#include "veske/display/button/Button.hpp"

namespace veske {

// A button with a reward badge near its lower right corner. The badge is a child of the button
// above its contents, so it does not shrink with the pressed look. It is hidden until somebody
// turns `rewardVisible` on.
class ButtonWithRewardDisplay : public Button {
public:
    using Button::Button;

    void setupRewardDisplay(int amount, const std::string& rewardCurrencyIcoTexName,
                            bool showInRightCorner = true);
    const BonusLinePtr& bonusLine() const { return _bonusLine; }
    bool rewardVisible() const { return _rewardVisible; }
    void setRewardVisible(bool value);
    void dispose() override;

protected:
    void initialize() override;
    void placeBonusLine();

    BonusLinePtr _bonusLine;
    bool _showInRightCorner = true;
    bool _rewardVisible = false;
};

} // namespace veske

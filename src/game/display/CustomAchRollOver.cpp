/*
 * Fills the achievement tooltip with localised texts and the progress in per cent. The texts come
 * through the replaceable getString source, and setAchievement joins them with percentOf before
 * having the graphic reset.
 */
#include "game/display/CustomAchRollOver.hpp"

#include "baseutils/locale/LocaleManager.hpp"
#include "platform/state/RunState.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/unlockables/IAchievement.hpp"

namespace rinkmash {

CustomAchRollOver::StringSource CustomAchRollOver::DefaultStringSource::initial() {
    // The locale manager is looked up at each call instead of being captured, so one created or
    // changed later is used; without one the text is empty.
    return [](const std::string& key) {
        const auto& locales = veske::Game::localeManager();
        return locales ? locales->getString(key) : std::string();
    };
}

CustomAchRollOver::CustomAchRollOver(Key key) : DefaultAchmntRollOver(key) {
    for (const auto& field : {_titleTF, _descriptionTF, _rewardLabelTF, _rewardTF}) {
        field->setFontName("Poetsen");
        field->setFontSize(field->fontSize() + 3);
    }
}

void CustomAchRollOver::initialize() {
    setBackground(veske::AAssets::getScale9Image("cash"));
    DefaultAchmntRollOver::initialize();
}

int CustomAchRollOver::percentOf(const veske::IAchievement& achievement) {
    // An achievement unlocked earlier (or restored from the saved titles) is complete, whatever the
    // statistics of this moment give for its progress.
    if (achievement.unlocked()) {
        return 100;
    }
    // In integers: 37 of 100 reads 37, never 38 through rounding of 0.37 x 100.
    return achievement.getUnlockedProgress().percentRoundedUp();
}

void CustomAchRollOver::setAchievement(std::shared_ptr<veske::IAchievement> achievement) {
    _achievement = std::move(achievement);
    if (_achievement) {
        const std::string& id = _achievement->ID();
        _titleTF->setText(getString ? getString(id + "_T") : std::string());
        std::string description = getString ? getString(id + "_D") : std::string();
        // A description "Score" at 37 per cent reads "Score 37%".
        _descriptionTF->setText(description + " " + std::to_string(percentOf(*_achievement)) + "%");
    }
    // Also runs for a null achievement, which leaves the texts as they were.
    resetGraphic();
}

} // namespace rinkmash

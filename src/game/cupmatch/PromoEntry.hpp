#pragma once

#include <optional>
#include <string>

namespace rinkmash {

// One advertised sibling app of the cross-promotion button: a plain link, a reward for following the
// link, or a reward paid once the app is installed.
class PromoEntry {
public:
    enum class Kind { Link, Reward, InstallReward };

    PromoEntry(std::string link, std::string texture, int probabilityModifier = 1);

    void setReward(const std::optional<std::string>& currencyType, const std::string& uniqueSaveName,
                   const std::string& rewardCurrencyIcoTexName, int rewardAmount, int numOfRewards);
    // One reward, paid only while appID is installed.
    void setInstallAppReward(const std::optional<std::string>& currencyType,
                             const std::string& uniqueSaveName, const std::string& rewardCurrencyIcoTexName,
                             int rewardAmount, const std::string& appID);
    Kind kind() const;

    std::string link;
    // The texture's name.
    std::string texture;
    int rewardAmount = 0;
    std::string rewardCurrencyIcoTexName;
    int numOfRewards = 0;
    std::string uniqueSaveName;
    // None for a plain link.
    std::optional<std::string> currencyType;
    // Set once the reward was paid during the button's life; hides the badge.
    bool rewardsDisabled = false;
    // The package that must be installed before the reward is paid; "" for none.
    std::string requiredInstalledApp;
    // The entry's weight; 0 keeps it out of every draw.
    int probabilityModifier = 1;
};

} // namespace rinkmash

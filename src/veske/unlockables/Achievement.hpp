#pragma once

#include "veske/unlockables/IAchievement.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// An achievement: met when all of its requirements are met, latched once met.
class Achievement : public IAchievement {
public:
    Achievement(std::string ID, std::string title, std::string description, int rewardDollars = 0,
                int rewardStars = 0, std::shared_ptr<void> graphic = nullptr);

    bool unlocked() const override { return _unlocked; }
    // Unlocked: true. Otherwise the requirements in order (deep: their own test; else their flag);
    // the first that fails ends the test. Without requirements it unlocks at its first test.
    bool checkUnlocked(bool deepCheck = false) override;
    // 1 once unlocked (also from a saved title); else the mean of the requirements' progress, 0 with
    // none.
    UnlockProgress getUnlockedProgress() const override;
    void unlock() override { _unlocked = true; }

    void addUnlockable(std::shared_ptr<IUnlockable> unlockable);
    const std::vector<std::shared_ptr<IUnlockable>>& requirements() const { return reqs; }

    const std::string& title() const override { return _title; }
    void setTitle(std::string title) override { _title = std::move(title); }
    const std::string& description() const override { return _description; }
    void setDescription(std::string description) override { _description = std::move(description); }
    int rewardDollars() const override { return _rewardDollars; }
    void setRewardDollars(int value) override { _rewardDollars = value; }
    int rewardStars() const override { return _rewardStars; }
    void setRewardStars(int value) override { _rewardStars = value; }
    const std::shared_ptr<void>& graphic() const override { return _graphic; }
    void setGraphic(std::shared_ptr<void> graphic) override { _graphic = std::move(graphic); }
    const std::vector<int>& groups() const override { return _groups; }
    void setGroups(std::vector<int> groups) override { _groups = std::move(groups); }
    const std::string& androidID() const override { return _androidID; }
    void setAndroidID(std::string id) override { _androidID = std::move(id); }
    const std::string& amazonID() const override { return _amazonID; }
    void setAmazonID(std::string id) override { _amazonID = std::move(id); }
    const std::string& iosID() const override { return _iosID; }
    void setIosID(std::string id) override { _iosID = std::move(id); }
    const std::string& ID() const override { return _ID; }
    void setID(std::string id) override { _ID = std::move(id); }
    platform::Value params() const override { return _params; }

private:
    std::string _title;
    std::string _description;
    std::shared_ptr<void> _graphic;
    std::vector<int> _groups;
    std::string _androidID;
    std::string _amazonID;
    std::string _iosID;
    std::string _ID;
    std::vector<std::shared_ptr<IUnlockable>> reqs;
    bool _unlocked = false;
    int _rewardDollars = 0;
    int _rewardStars = 0;
    platform::Value _params = platform::Value::object();
};

} // namespace veske

/*
 * Stores an objective's texts, rewards and shared requirements, together with the latch that
 * records its completion. Requirements are added first and then tested through checkUnlocked,
 * while progress is computed afresh from them on request.
 */
#pragma once

#include "veske/unlockables/objectives/IObjective.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// One step of an objective stack: met when all of its requirements are met, latched once met.
class Objective : public IObjective {
public:
    Objective(std::string title, std::string description, int rewardDollars = 0, int rewardStars = 0,
              std::shared_ptr<void> graphic = nullptr);

    // Reads the latch without testing, so it changes only after a checkUnlocked call.
    bool unlocked() const override { return _unlocked; }
    bool checkUnlocked(bool deepCheck = false) override;
    // The mean of the requirements' progress; 0 with none.
    UnlockProgress getUnlockedProgress() const override;

    // Takes any unlockable, so another objective can serve as a requirement and a deep check
    // passes down into it. Null is ignored, which lets the loops use every entry untested.
    void addUnlockable(std::shared_ptr<IUnlockable> requirement);
    // Drops the requirements, graphic and groups but keeps the latch, texts and rewards.
    void dispose();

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

private:
    std::string _title;
    std::string _description;
    int _rewardDollars;
    int _rewardStars;
    std::shared_ptr<void> _graphic;
    std::vector<int> _groups;
    std::vector<std::shared_ptr<IUnlockable>> _requirements;
    // Set by checkUnlocked and not cleared by dispose.
    bool _unlocked = false;
};

} // namespace veske

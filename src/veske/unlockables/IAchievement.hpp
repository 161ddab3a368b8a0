#pragma once

#include "platform/value/Value.hpp"
#include "veske/unlockables/IUnlockable.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// What the views, the unlock pop-up and the games-service client read of an achievement.
class IAchievement : public IUnlockable {
public:
    virtual const std::string& title() const = 0;
    virtual void setTitle(std::string title) = 0;
    virtual const std::string& description() const = 0;
    virtual void setDescription(std::string description) = 0;
    virtual int rewardDollars() const = 0;
    virtual void setRewardDollars(int value) = 0;
    virtual int rewardStars() const = 0;
    virtual void setRewardStars(int value) = 0;
    // A display object for the views; empty in this game. Type-erased so the model needs no display.
    virtual const std::shared_ptr<void>& graphic() const = 0;
    virtual void setGraphic(std::shared_ptr<void> graphic) = 0;
    // The check groups the achievement belongs to (kept by AchievementManager).
    virtual const std::vector<int>& groups() const = 0;
    virtual void setGroups(std::vector<int> groups) = 0;
    virtual const std::string& androidID() const = 0;
    virtual void setAndroidID(std::string id) = 0;
    virtual const std::string& amazonID() const = 0;
    virtual void setAmazonID(std::string id) = 0;
    virtual const std::string& iosID() const = 0;
    virtual void setIosID(std::string id) = 0;
    // The game's id, also the stem of its locale keys.
    virtual const std::string& ID() const = 0;
    virtual void setID(std::string id) = 0;
    // An Object for free use.
    virtual platform::Value params() const = 0;
    // Marks it unlocked without testing.
    virtual void unlock() = 0;
};

} // namespace veske

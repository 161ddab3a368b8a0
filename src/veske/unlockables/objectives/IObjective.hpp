/*
 * Adds texts, rewards, a display object and group numbers to an unlockable, each with a getter and
 * a setter.
 */
#pragma once

#include "veske/unlockables/IUnlockable.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

class IObjective : public IUnlockable {
public:
    // The text, graphic and group getters return references, so an implementation must keep these
    // values stored rather than build them during the call.
    virtual const std::string& title() const = 0;
    virtual void setTitle(std::string title) = 0;
    virtual const std::string& description() const = 0;
    virtual void setDescription(std::string description) = 0;
    virtual int rewardDollars() const = 0;
    virtual void setRewardDollars(int value) = 0;
    virtual int rewardStars() const = 0;
    virtual void setRewardStars(int value) = 0;
    // A display object, type-erased so the model needs no display.
    virtual const std::shared_ptr<void>& graphic() const = 0;
    virtual void setGraphic(std::shared_ptr<void> graphic) = 0;
    virtual const std::vector<int>& groups() const = 0;
    virtual void setGroups(std::vector<int> groups) = 0;
};

} // namespace veske

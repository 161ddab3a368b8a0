/*
 * An in-memory achievement for display tests that answers from plain fields, with no rule linking
 * them. A test sets the unlocked flag and the progress at construction and can flip the flag later
 * through unlock().
 */
#pragma once

#include "veske/unlockables/IAchievement.hpp"

#include <memory>
#include <string>

namespace uitest {

// An achievement whose flag and progress the test sets, independently of each other.
class FakeAchievement : public veske::IAchievement {
public:
    FakeAchievement(std::string id, std::string title, std::string description, bool unlocked = false,
                    veske::UnlockProgress progress = veske::UnlockProgress::none())
        : _id(std::move(id)), _title(std::move(title)), _description(std::move(description)),
          _unlocked(unlocked), _progress(progress) {}

    static std::shared_ptr<FakeAchievement>
    make(std::string id, bool unlocked = false,
         veske::UnlockProgress progress = veske::UnlockProgress::none()) {
        // The id is copied rather than moved because the title and description arguments read it
        // too, and the order in which arguments are evaluated is not fixed. An id of "a" gives "a
        // title" and "a description".
        return std::make_shared<FakeAchievement>(id, id + " title", id + " description", unlocked, progress);
    }

    bool unlocked() const override { return _unlocked; }
    // Ignores its argument and evaluates nothing: full progress with a false flag still reports
    // locked.
    bool checkUnlocked(bool) override { return _unlocked; }
    veske::UnlockProgress getUnlockedProgress() const override { return _progress; }
    // Leaves the progress as it was, so an unlocked achievement can still report partial progress.
    void unlock() override { _unlocked = true; }
    const std::string& title() const override { return _title; }
    void setTitle(std::string t) override { _title = std::move(t); }
    const std::string& description() const override { return _description; }
    void setDescription(std::string d) override { _description = std::move(d); }
    int rewardDollars() const override { return 0; }
    // Rewards are dropped, so the getter stays at 0 whatever is set; the star reward works the
    // same way.
    void setRewardDollars(int) override {}
    int rewardStars() const override { return 0; }
    void setRewardStars(int) override {}
    const std::shared_ptr<void>& graphic() const override { return _graphic; }
    void setGraphic(std::shared_ptr<void> g) override { _graphic = std::move(g); }
    const std::vector<int>& groups() const override { return _groups; }
    void setGroups(std::vector<int> g) override { _groups = std::move(g); }
    // The getter returns a reference and so needs a string that outlives the call. The three store
    // ids share this one, which their setters leave untouched.
    const std::string& androidID() const override { return _none; }
    void setAndroidID(std::string) override {}
    const std::string& amazonID() const override { return _none; }
    void setAmazonID(std::string) override {}
    const std::string& iosID() const override { return _none; }
    void setIosID(std::string) override {}
    const std::string& ID() const override { return _id; }
    void setID(std::string id) override { _id = std::move(id); }
    platform::Value params() const override { return _params; }

private:
    std::string _id, _title, _description, _none;
    bool _unlocked;
    veske::UnlockProgress _progress;
    std::shared_ptr<void> _graphic;
    std::vector<int> _groups;
    // Starts as an object, so params() does not hand out null.
    platform::Value _params = platform::Value::object();
};

} // namespace uitest

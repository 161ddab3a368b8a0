/*
 * Keeps the texts, icon, type filter and registered objects that both upgrade kinds build on. Each
 * kind overrides registration to test isRegistered and isCompatible before appending to
 * _objectRef, and later walks that list to apply its property upgrades. IAUpgrade is a virtual
 * base, so a class that also derives from ILeveledUpgrade or ISingleUpgrade has one shared
 * interface part, and the overrides here serve both sides.
 */
#pragma once

#include "veske/upgrades/IAUpgrade.hpp"

namespace veske {

// What single and leveled upgrades share: the type they apply to and the registered objects.
class AUpgrade : public virtual IAUpgrade {
public:
    const std::string& title() const override { return _title; }
    void setTitle(std::string title) override { _title = std::move(title); }
    const std::string& description() const override { return _description; }
    void setDescription(std::string description) override { _description = std::move(description); }
    const std::shared_ptr<void>& icon() const override { return _icon; }
    void setIcon(std::shared_ptr<void> icon) override { _icon = std::move(icon); }
    const UpgradeClass& upgradeClass() const override { return _upgradeClass; }
    // Objects registered earlier stay in the list and are not tested against the new type.
    void setUpgradeClass(UpgradeClass upgradeClass) override { _upgradeClass = std::move(upgradeClass); }

    bool isCompatible(const IUpgradeable& object) const override { return _upgradeClass.accepts(object); }
    // The base refuses every object; both kinds override it.
    bool addUpgradeableObject(const std::shared_ptr<IUpgradeable>&) override { return false; }
    std::shared_ptr<IUpgradeable>
    removeUpgradeableObject(const std::shared_ptr<IUpgradeable>& object) override;
    // Drops the references only; changes already applied to the objects remain.
    void clearUpgradeableObjects() override { _objectRef.clear(); }
    const std::vector<std::shared_ptr<IUpgradeable>>& upgradeableObjects() const override {
        return _objectRef;
    }
    void dispose(bool deep = true) override;

protected:
    AUpgrade(UpgradeClass upgradeClass, std::string title, std::string description,
             std::shared_ptr<void> icon);

    bool isRegistered(const std::shared_ptr<IUpgradeable>& object) const;

    // Shared ownership: a registered object stays alive at least until it leaves this list.
    std::vector<std::shared_ptr<IUpgradeable>> _objectRef;
    UpgradeClass _upgradeClass;
    std::string _title;
    std::string _description;
    std::shared_ptr<void> _icon;
};

} // namespace veske

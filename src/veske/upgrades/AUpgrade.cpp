/*
 * Holds an upgrade's class, texts and icon, and manages the list of objects registered with it.
 */
#include "veske/upgrades/AUpgrade.hpp"

#include <algorithm>
#include <utility>

namespace veske {

AUpgrade::AUpgrade(UpgradeClass upgradeClass, std::string title, std::string description,
                   std::shared_ptr<void> icon)
    : _upgradeClass(std::move(upgradeClass)), _title(std::move(title)), _description(std::move(description)),
      _icon(std::move(icon)) {}

// Matches by pointer identity, not by the contents of the objects.
bool AUpgrade::isRegistered(const std::shared_ptr<IUpgradeable>& object) const {
    return std::find(_objectRef.begin(), _objectRef.end(), object) != _objectRef.end();
}

std::shared_ptr<IUpgradeable> AUpgrade::removeUpgradeableObject(const std::shared_ptr<IUpgradeable>& object) {
    auto it = std::find(_objectRef.begin(), _objectRef.end(), object);
    if (it == _objectRef.end()) {
        return nullptr;
    }
    // Copied before the erase, which destroys the list's own pointer; the caller gets shared
    // ownership, or null if the object was not registered.
    std::shared_ptr<IUpgradeable> removed = *it;
    _objectRef.erase(it);
    return removed;
}

void AUpgrade::dispose(bool) {
    _objectRef.clear();
    _icon.reset();
}

} // namespace veske

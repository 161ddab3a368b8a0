#include "game/mobile/SignInBonus.hpp"

#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/display/PurchaseDialog.hpp"
#include "veske/engine/Game.hpp"

namespace rinkmash {

namespace {
std::shared_ptr<UserData> userData() {
    return std::dynamic_pointer_cast<UserData>(veske::Game::userData());
}
} // namespace

bool SignInBonus::paid() {
    auto user = userData();
    return user && user->loggedInPlatformCenter().get(STATUS).asBool();
}

bool SignInBonus::payOnce() {
    auto user = userData();
    auto stats = veske::Game::statsAs<GameStats>();
    if (!user || !stats || paid()) {
        return false;
    }
    auto& flag = user->loggedInPlatformCenter();
    flag.set(STATUS, true);
    if (!stats->grant(veske::PurchaseDialog::COINS, COINS)) {
        flag.set(STATUS, false);
        return false;
    }
    // No save of the flag alone: the grant's save is the user data's commit, which holds the flag's
    // store too, and a flag on the device without its coins would be a bonus lost.
    return true;
}

} // namespace rinkmash

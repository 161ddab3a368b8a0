/*
 * Turns one received effect into one call on the character's actions. The rules first decide from
 * the effect, the match context and the user's item counts; then the chosen item is spent, the
 * statistic counted and the operation dispatched with the decided seconds and modifier. Without
 * user data every item count reads as 0, so no item is chosen.
 */
#include "game/powerups/PlayerEffectReceiver.hpp"

#include "game/model/UserData.hpp"

namespace rinkmash {

PlayerEffectReceiver::PlayerEffectReceiver(std::string name,
                                           std::shared_ptr<platform::Body> receivingPhysicsBody,
                                           IPowerUpActions& actions, ContextSource context,
                                           PowerUpServices services)
    : veske::EffectReceiver(std::move(name), std::move(receivingPhysicsBody)), _actions(actions),
      _context(std::move(context)), _services(std::move(services)) {}

void PlayerEffectReceiver::extendedApplyEffect(const veske::Effect& effect, int,
                                               std::optional<platform::PhysVec2>) {
    // Asked anew for each effect; without a source the default context means no cup match, so
    // ordinary lengths apply.
    const PowerUpRules::Context context = _context ? _context() : PowerUpRules::Context{};
    auto& userData = _services.userData;
    const auto call = PowerUpRules::decide(effect, context, [&userData](const std::string& id) {
        return userData ? userData->getBonusAmount(id) : 0;
    });
    _lastCall = call;
    if (!call.itemUsed.empty() && userData) {
        // Counts never go below 0: the rules only pick an item that is left.
        userData->setBonusAmount(call.itemUsed, std::max(0, userData->getBonusAmount(call.itemUsed) - 1));
    }
    // In a cup match, a harmful effect on the computer or strength on the user names a statistic.
    // The achievement check comes after the count so that it can see the new value.
    if (!call.statistic.empty()) {
        _services.count(call.statistic);
        _services.checkPowerUpGroup();
    }
    using Op = PowerUpRules::Op;
    switch (call.op) {
    case Op::TurnOffControls:
        _actions.turnOffControls(call.seconds);
        break;
    case Op::ModifyMovement:
        _actions.modifyMovement(call.seconds, call.modifier);
        break;
    case Op::BoostJumps:
        _actions.boostJumps(call.seconds, call.modifier);
        break;
    case Op::TurnOffJumps:
        _actions.turnOffJumps(call.seconds);
        break;
    case Op::ModifyKickStrength:
        // This operation takes the modifier first, unlike the others; both are doubles, so a swap
        // would still compile.
        _actions.modifyKickStrength(call.modifier, call.seconds);
        break;
    case Op::TurnOffKicks:
        _actions.turnOffKicks(call.seconds, call.modifier);
        break;
    case Op::SwitchControls:
        _actions.switchControls(call.seconds);
        break;
    case Op::ModifyBounceBoost:
        _actions.modifyBounceBoost(call.seconds, call.modifier);
        break;
    case Op::Fart:
        _actions.fart(call.seconds, call.modifier);
        break;
    case Op::None:
        break;
    }
}

} // namespace rinkmash

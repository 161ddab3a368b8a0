/*
 * Maps an effect type to a character operation with its length, modifier, statistic and spent
 * item. It only computes: item counts are read through the callback and the caller applies the
 * result. Freeze, slime, bubble gum and plaster share the harmful() path, while the other handled
 * types fill the call directly. An unhandled type returns the default call, with Op::None.
 */
#include "game/powerups/PowerUpRules.hpp"

#include "game/effects/EffectType.hpp"
#include "game/powerups/Bonuses.hpp"

namespace rinkmash {

PowerUpRules::Call PowerUpRules::decide(const veske::Effect& effect, Context context,
                                        const std::function<int(const std::string&)>& itemCount) {
    const double m = effect.modifier;
    const double d = effect.duration;
    const bool cup = context.cupMatch;
    // This and the next flag are both false outside a cup match, so the ordinary lengths apply
    // there.
    const bool computer = cup && context.onComputer;
    const bool user = cup && !context.onComputer;
    auto has = [&](const char* id) { return itemCount && itemCount(id) > 0; };

    Call call;
    // A harmful effect: base + 2 s; on the computer 2 x base + 2 s and counted; on the user cut to
    // 0.3 s when its own item or "antiall" is left.
    auto harmful = [&](Op op, double base, double modifier, const char* statistic, const char* item) {
        call.op = op;
        call.modifier = modifier;
        // With base 3 this is 5 s; the computer gets 8 s, and a user with a fitting item left 0.3
        // s.
        call.seconds = base + 2;
        if (computer) {
            call.seconds = base * 2 + 2;
            call.statistic = statistic;
        } else if (user) {
            if (has(item)) {
                call.itemUsed = item;
            } else if (has(Bonuses::ANTIALL)) {
                call.itemUsed = Bonuses::ANTIALL;
            }
            if (!call.itemUsed.empty()) {
                call.seconds = BLOCKED_SECONDS;
            }
        }
    };

    switch (static_cast<int>(effect.effectType)) {
    case EffectType::ICE_CUBE:
        // Freeze has its base time in the modifier, as has bubble gum below; slime and plaster
        // take the duration and keep the modifier as a factor.
        harmful(Op::TurnOffControls, m, m, "opponentFrozen", Bonuses::ANTIFREEZE);
        break;
    case EffectType::SLIME:
        harmful(Op::ModifyMovement, d, m, "opponentSlimmed", Bonuses::ANTISLIME);
        break;
    case EffectType::NO_JUMP:
        harmful(Op::TurnOffJumps, m, m, "opponentBubbleGummed", Bonuses::ANTIBUBBLE);
        break;
    case EffectType::WEAKNESS:
        harmful(Op::TurnOffKicks, d, m, "opponentGypsumed", Bonuses::ANTIGYPSUM);
        break;
    case EffectType::JUMP:
        call = {Op::BoostJumps, user ? d * 2 : d, m, "", ""};
        break;
    case EffectType::SPEED:
        call = {Op::ModifyMovement, user ? d * 2 : d, m, "", ""};
        break;
    case EffectType::STRENGTH:
        // A duration of 5 gives the user 12 s and is counted; otherwise it gives 7 s.
        call = {Op::ModifyKickStrength, user ? d * 2 + 2 : d + 2, m, user ? "collectedStrengthBonus" : "",
                ""};
        break;
    case EffectType::SWITCH_CONTROLS:
        // The modifier is the time.
        call = {Op::SwitchControls, m, m, "", ""};
        break;
    case EffectType::BOUNCY_HEAD:
        call = {Op::ModifyBounceBoost, d, m, "", ""};
        break;
    case EffectType::FART:
        // The fart's length is its modifier.
        call = {Op::Fart, m, m, "", ""};
        if (user && has(Bonuses::ANTIALL)) {
            // Both are cut because the fart operation times itself by the modifier, not by the
            // seconds.
            call.seconds = call.modifier = BLOCKED_FART_SECONDS;
            call.itemUsed = Bonuses::ANTIALL;
        }
        break;
    default:
        break;
    }
    return call;
}

} // namespace rinkmash

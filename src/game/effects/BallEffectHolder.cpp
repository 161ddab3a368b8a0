/*
 * Collects effects bound for a player and hands them over in one go. addEffect() turns away the
 * puck's own types, so passToPlayers() only meets records that a player can receive.
 */
#include "game/effects/BallEffectHolder.hpp"

#include "game/effects/EffectType.hpp"

namespace rinkmash {

bool BallEffectHolder::isBallEffect(unsigned type) {
    return type == EffectType::BALL_SHRINK || type == EffectType::BALL_ENLARGE ||
           type == EffectType::CASH_BONUS || type == EffectType::INVISIBLE_BALL;
}

void BallEffectHolder::addEffect(const veske::Effect& effect) {
    if (isBallEffect(effect.effectType)) {
        // A refused record is not stored, so it goes back to the pool here.
        effect.releaseToPool();
        return;
    }
    veske::EffectHolder::addEffect(effect);
}

veske::EffectReceiver*
BallEffectHolder::passToPlayers(veske::EffectReceiver* lastToucher, veske::EffectReceiver* opponent,
                                const std::function<void(veske::EffectReceiver&)>& beforeApply) {
    veske::EffectReceiver* target = nullptr;
    if (!effects().empty() && lastToucher != nullptr) {
        // The first record decides for the whole batch: later ones go to the same receiver
        // whatever their own target says.
        target = effects().front().objectType == EffectType::SELF ? lastToucher : opponent;
    }
    if (target != nullptr) {
        if (beforeApply) {
            beforeApply(*target);
        }
        applyEffects(target);
    }
    // Runs without a target too, so old records can't reach a player at a later touch.
    removeEffects();
    return target;
}

} // namespace rinkmash

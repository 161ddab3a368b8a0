#pragma once

#include "veske/effects/Effect.hpp"

#include <optional>

namespace veske {

// An effect that a receiver repeats: the record, which of the receiver's objects it acts on (-1:
// the receiver as a whole) and the receiver time of its next application.
class AppliedEffect {
public:
    explicit AppliedEffect(std::optional<Effect> effect = std::nullopt, int affectedObjectIndex = -1,
                           double nextApplyTime = -1)
        : effect(std::move(effect)), affectedObjectIndex(affectedObjectIndex), nextApplyTime(nextApplyTime) {}

    void init(std::optional<Effect> e = std::nullopt, int objectIndex = -1, double applyTime = -1) {
        effect = std::move(e);
        affectedObjectIndex = objectIndex;
        nextApplyTime = applyTime;
    }
    // Gives the wrapper and its record to the pool; the wrapper holds no record afterwards.
    void releaseToPool();

    std::optional<Effect> effect;
    int affectedObjectIndex = -1;
    double nextApplyTime = -1;
};

} // namespace veske

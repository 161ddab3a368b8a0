#pragma once

namespace veske {

class EffectHolder;
class EffectReceiver;

// An object that can collect a pick-up: its receiver gets the pick-up's effects, its holder a copy
// of them (either may be none).
class IEffectCarrier {
public:
    virtual ~IEffectCarrier() = default;
    virtual EffectReceiver* effectReceiver() = 0;
    virtual EffectHolder* effectHolder() = 0;
};

} // namespace veske

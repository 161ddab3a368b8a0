#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace veske {

// An animation played between the screen being left and the screen being shown, drawn from a
// picture of each. It is a display object that the transition manager shows while it plays.
class ITransition {
public:
    virtual ~ITransition() = default;
    virtual void resetAnimation(const platform::Value& params = {}) = 0;
    virtual void startAnimation(const platform::Value& params = {}) = 0;
    // The pictures of the screen being left and of the screen being shown; none and none take them back.
    virtual void setTextures(platform::RenderTexturePtr first, platform::RenderTexturePtr second) = 0;
    // Fired once when the started animation has finished.
    virtual platform::Signal<>& onTransitionComplete_Sig() = 0;
    virtual std::string defaultMode() const = 0;
    virtual void setDefaultMode(std::string mode) = 0;
    virtual int defaultDuration() const = 0;
    virtual void setDefaultDuration(int duration) = 0;
    virtual std::uint32_t backgroundColor() const = 0;
    virtual void setBackgroundColor(std::uint32_t color) = 0;
    // The display object shown while the transition plays.
    virtual platform::DisplayObjectPtr display() = 0;
};

// A transition registered under a name, with the parameters it is started with.
struct TransitionPreset {
    std::shared_ptr<ITransition> transition;
    platform::Value transitionParams;
};

} // namespace veske

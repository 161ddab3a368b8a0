#pragma once

#include "platform/display/TextureAtlas.hpp"
#include "platform/framework/AnimationView.hpp"
#include "platform/framework/GameObject.hpp"
#include "platform/signals/Connection.hpp"
#include "veske/events/ILevelClock.hpp"

#include <memory>
#include <string>

namespace veske {

// A short animation played once where it was made, then gone: the frames of one animation name of
// the atlas "atlas" at 60 frames per second, centred on the position, advanced by the level's
// animation clock. An animation without frames (or no atlas) ends the effect at once.
class OneShotEffect : public platform::GameObject {
public:
    static constexpr const char* ATLAS = "atlas";
    static constexpr double FPS = 60.0;

    // The atlas from the asset registry unless given.
    OneShotEffect(std::string name, const std::string& animation, const platform::Value& params = {},
                  std::shared_ptr<const platform::TextureAtlas> atlas = nullptr);
    ~OneShotEffect() override;

    const std::string& animation() const { return _animation; }
    const std::shared_ptr<platform::AnimationView>& animationView() const { return _view; }

    // A reusable effect is hidden and kept in its state when it ends, ready for replay(), rather
    // than killed (an EffectPool plays its effects this way).
    void setReusable(bool value) { _reusable = value; }
    bool reusable() const { return _reusable; }
    bool playing() const { return _playing; }
    // Shows the effect and plays its animation again from the first frame, on top of its layer.
    void replay();
    // Ends the animation at once, as if it had played to the end.
    void park();

    void onAnimComplete(const std::string& name);
    void destroy() override;

private:
    void stopClock();

    std::string _animation;
    std::shared_ptr<platform::AnimationView> _view;
    AnimationClockRef _clock;
    platform::Connection _completion;
    bool _reusable = false;
    bool _playing = false;
};

// The puck's bounce on the ice ("be", layer 5).
class BounceEffect : public OneShotEffect {
public:
    explicit BounceEffect(std::string name, const platform::Value& params = {},
                          std::shared_ptr<const platform::TextureAtlas> atlas = nullptr)
        : OneShotEffect(std::move(name), "Ball_Bounce", params, std::move(atlas)) {}
};

// The swish of a kick ("ke", layer 5; mirrored with `inverted` for the player on the left).
class KickEffect : public OneShotEffect {
public:
    explicit KickEffect(std::string name, const platform::Value& params = {},
                        std::shared_ptr<const platform::TextureAtlas> atlas = nullptr)
        : OneShotEffect(std::move(name), "Player_Kick", params, std::move(atlas)) {}
};

// The smoke of a take-off ("je", layer 3).
class JumpEffect : public OneShotEffect {
public:
    explicit JumpEffect(std::string name, const platform::Value& params = {},
                        std::shared_ptr<const platform::TextureAtlas> atlas = nullptr)
        : OneShotEffect(std::move(name), "Smoke_Jump", params, std::move(atlas)) {}
};

// The spark of a hit ("ke", layer 7).
class HitEffect : public OneShotEffect {
public:
    explicit HitEffect(std::string name, const platform::Value& params = {},
                       std::shared_ptr<const platform::TextureAtlas> atlas = nullptr)
        : OneShotEffect(std::move(name), "Player_Hit", params, std::move(atlas)) {}
};

} // namespace veske

#pragma once

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/IAnimatable.hpp"

#include <memory>
#include <string>

namespace platform {

// An object's art made of the frames of one animation name in an atlas ("Player_Kick" ->
// "Player_Kick0000", "Player_Kick0001", ...), played at a frame rate, looping or not. Whoever owns
// the clock (a level's juggler) advances it.
class AnimationView : public DisplayObjectContainer, public IAnimatable {
public:
    AnimationView(std::shared_ptr<const TextureAtlas> atlas, const std::string& animation, double fps = 30.0,
                  bool loop = true);

    const std::string& animation() const { return _animation; }
    // Switches to another animation from its first frame; unknown names throw ArgumentError.
    void changeAnimation(const std::string& animation, bool loop);
    const MovieClipPtr& clip() const { return _clip; }

    void advanceTime(double seconds) override;
    void dispose() override;

    // The name of the animation that reached its end.
    Signal<const std::string&> onAnimationComplete;

private:
    std::shared_ptr<const TextureAtlas> _atlas;
    std::string _animation;
    double _fps;
    MovieClipPtr _clip;
    ScopedConnection _completion;
};

} // namespace platform

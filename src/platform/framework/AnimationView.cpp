/*
 * Wraps one MovieClip at a time as a child and passes its completion on under the animation's
 * name. Time reaches the clip only through advanceTime.
 */
#include "platform/framework/AnimationView.hpp"

#include "platform/error/Error.hpp"

namespace platform {

AnimationView::AnimationView(std::shared_ptr<const TextureAtlas> atlas, const std::string& animation, double fps,
                             bool loop)
    : _atlas(std::move(atlas)), _fps(fps) {
    if (!_atlas) {
        throw ArgumentError("AnimationView: atlas is null");
    }
    changeAnimation(animation, loop);
}

void AnimationView::changeAnimation(const std::string& animation, bool loop) {
    // Built before the old clip is removed, so an unknown name throws with the current animation
    // still in place.
    MovieClipPtr next = MovieClip::fromAtlas(*_atlas, animation, _fps);
    next->setLoop(loop);
    if (_clip) {
        removeChild(_clip.get(), true);
    }
    _animation = animation;
    _clip = next;
    addChild(_clip);
    _completion = _clip->onComplete.add([this] {
        std::string name = _animation; // a listener may change the animation
        onAnimationComplete.dispatch(name);
    });
}

void AnimationView::advanceTime(double seconds) {
    if (_clip && !disposed()) {
        // A completion listener may call changeAnimation and replace _clip, so this reference
        // keeps the running clip alive.
        MovieClipPtr keep = _clip;
        keep->advanceTime(seconds);
    }
}

void AnimationView::dispose() {
    _completion.disconnect();
    onAnimationComplete.removeAll();
    DisplayObjectContainer::dispose();
}

} // namespace platform

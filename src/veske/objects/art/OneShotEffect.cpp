/*
 * Runs one clip on a juggler and settles what becomes of the effect when it ends. The constructor
 * starts the clip, and the view's completion signal leads to onAnimComplete(), which takes the
 * view off the juggler and then kills the effect or, if it is reusable, hides it until replay().
 */
#include "veske/objects/art/OneShotEffect.hpp"

#include "platform/framework/ArtObject.hpp"
#include "veske/assets/AAssets.hpp"

#include <iostream>

namespace veske {

OneShotEffect::OneShotEffect(std::string name, const std::string& animation, const platform::Value& params,
                             std::shared_ptr<const platform::TextureAtlas> atlas)
    : platform::GameObject(std::move(name), params), _animation(animation) {
    setRegistration(platform::Registration::Center);
    if (!atlas) {
        atlas = AAssets::getAtlas(ATLAS);
    }
    if (!atlas || atlas->getTextures(animation).empty()) {
        // Nothing to play would leave the effect in the level for good.
        std::clog << "OneShotEffect: no frames for \"" << animation << "\"; the effect ends at once\n";
        // _view stays null on this path, which is why replay(), stopClock() and destroy() test it.
        setKill(true);
        return;
    }
    _view = std::make_shared<platform::AnimationView>(atlas, animation, FPS, false);
    _completion = _view->onAnimationComplete.add([this](const std::string& n) { onAnimComplete(n); });
    setView(_view);
    _clock = AnimationClockRef::of(nullptr);
    if (platform::Juggler* juggler = _clock.get()) {
        juggler->add(_view);
    }
    _playing = true;
}

OneShotEffect::~OneShotEffect() {
    _completion.disconnect();
}

void OneShotEffect::onAnimComplete(const std::string&) {
    stopClock();
    _playing = false;
    if (_reusable) {
        setVisible(false);
        // Hidden at once and left out of the view's placing until it plays again.
        if (platform::ArtObject* a = art()) {
            a->setVisible(false);
            a->setUpdateArtEnabled(false);
        }
        return;
    }
    _completion.disconnect();
    setKill(true);
}

void OneShotEffect::park() {
    if (_playing) {
        onAnimComplete(_animation);
    }
}

void OneShotEffect::replay() {
    if (!_view || destroyed() || kill()) {
        return;
    }
    const auto& clip = _view->clip();
    // Stopped before it is played, so the clip starts over even when replay() cuts into a running
    // one.
    clip->stop();
    clip->play();
    setVisible(true);
    if (platform::ArtObject* a = art()) {
        a->setUpdateArtEnabled(true);
        if (a->parent() != nullptr) {
            // A new effect would be drawn over the others of its layer.
            a->parent()->raiseChild(a);
        }
    }
    // An effect replayed in mid-run hasn't left the juggler; only one that ended has to be added
    // again.
    if (!_playing) {
        if (platform::Juggler* juggler = _clock.get()) {
            juggler->add(_view);
        }
    }
    _playing = true;
}

void OneShotEffect::stopClock() {
    if (!_view) {
        return;
    }
    if (platform::Juggler* juggler = _clock.get()) {
        juggler->remove(_view);
    }
}

void OneShotEffect::destroy() {
    // Disconnected before the clock and the view go, so nothing in the teardown can lead back into
    // onAnimComplete().
    _completion.disconnect();
    stopClock();
    if (_view) {
        _view->dispose();
    }
    platform::GameObject::destroy();
}

} // namespace veske

/*
 * Keeps transitions by name and picks one for a change of screen, then runs it over two render
 * textures. The order of use is setTransition, which creates the textures and shows the
 * transition's display object, then the two render calls, which fill them, then startAnimation.
 * The transition's completion signal leads to onComplete, which passes the news on and takes
 * everything down again. With no transition installed, the reset, start and render calls do
 * nothing.
 */
#include "veske/screen/transitions/TransitionManager.hpp"

#include "platform/display/Stage.hpp"

namespace veske {

TransitionManager::TransitionManager(double stageWidth_, double stageHeight_)
    : stageWidth(stageWidth_), stageHeight(stageHeight_) {
    setName("transitionManager");
}

TransitionManager::~TransitionManager() {
    // The transition is shared and can outlive this manager, and its handler captures this, so the
    // link must be cut here.
    _completeConnection.disconnect();
    disposeTextures();
}

void TransitionManager::registerTransitionPreset(std::shared_ptr<ITransition> transition,
                                                 platform::Value transitionParams,
                                                 const std::string& transitionID) {
    // Registering a name again replaces its preset, but an installed one stays as it is, because
    // _current holds its own copy.
    transitions[transitionID] = TransitionPreset{std::move(transition), std::move(transitionParams)};
}

const TransitionPreset* TransitionManager::getTransitionPreset(const std::string& transitionPresetID) const {
    auto it = transitions.find(transitionPresetID);
    // The pointer leads into the map, whose entries do not move when others are added; registering
    // the same name again changes what it points to.
    return it == transitions.end() ? nullptr : &it->second;
}

void TransitionManager::registerScreen2ScreenTransition(const std::string& fromScreenID,
                                                        const std::string& toScreenID,
                                                        const std::string& transitionID) {
    screenPresets[fromScreenID][toScreenID] = transitionID;
}

std::optional<std::string>
TransitionManager::getScreen2ScreenTransition(const std::string& fromScreenID,
                                              const std::string& toScreenID) const {
    // Direction matters: an entry from A to B does not serve B to A, which falls through to the
    // default name.
    if (auto from = screenPresets.find(fromScreenID); from != screenPresets.end()) {
        if (auto to = from->second.find(toScreenID); to != from->second.end()) {
            return to->second;
        }
    }
    if (defaultTransitionPresetID && !defaultTransitionPresetID->empty()) {
        return defaultTransitionPresetID;
    }
    return std::nullopt;
}

void TransitionManager::disposeTextures() {
    if (_firstRenderTexture) {
        _firstRenderTexture->dispose();
        _firstRenderTexture.reset();
    }
    if (_secondRenderTexture) {
        _secondRenderTexture->dispose();
        _secondRenderTexture.reset();
    }
}

void TransitionManager::setTransition(const std::optional<std::string>& transitionID) {
    // The old transition gives up its display object, textures and completion link before _current
    // is reset, since they are reached through it.
    if (_current && _current->transition) {
        if (auto d = _current->transition->display()) {
            removeChild(d);
        }
        _current->transition->setTextures(nullptr, nullptr);
        _completeConnection.disconnect();
    }
    _current.reset();
    // An unknown name ends like no name: the old transition is gone and nothing replaces it.
    if (transitionID) {
        if (const auto* preset = getTransitionPreset(*transitionID)) {
            _current = *preset;
        }
    }
    if (_current && _current->transition) {
        // Frees the pair left from an earlier installation before the members are overwritten.
        disposeTextures();
        _firstRenderTexture = platform::RenderTexture::create(stageWidth, stageHeight, true);
        _secondRenderTexture = platform::RenderTexture::create(stageWidth, stageHeight, true);
        if (_firstRenderTexture) {
            _firstRenderTexture->clear(0, 1.0);
        }
        if (_secondRenderTexture) {
            _secondRenderTexture->clear(0, 1.0);
        }
        _current->transition->setTextures(_firstRenderTexture, _secondRenderTexture);
        _completeConnection = _current->transition->onTransitionComplete_Sig().add([this] { onComplete(); });
        if (auto d = _current->transition->display()) {
            addChild(d);
        }
    }
}

void TransitionManager::resetAnimation() {
    if (_current && _current->transition) {
        _current->transition->resetAnimation(_current->transitionParams);
    }
}

void TransitionManager::startAnimation() {
    if (_current && _current->transition) {
        // The stage is null while the manager is not on one; the animation then starts without
        // setting the background colour.
        if (auto* s = stage()) {
            s->setColor(_current->transition->backgroundColor());
        }
        _current->transition->startAnimation(_current->transitionParams);
    }
}

void TransitionManager::renderToFirstTexture(IRenderForTransition& renderObject) {
    if (_firstRenderTexture) {
        renderObject.renderToTexture(*_firstRenderTexture);
    }
}

void TransitionManager::renderToSecondTexture(IRenderForTransition& renderObject) {
    if (_secondRenderTexture) {
        renderObject.renderToTexture(*_secondRenderTexture);
    }
}

void TransitionManager::onComplete() {
    // Cut first, so a further completion signal from the transition cannot run this again.
    _completeConnection.disconnect();
    // Listeners are told while the transition and its textures are still in place; the teardown
    // follows.
    _onTransitionComplete_Sig.dispatch();
    if (_current && _current->transition) {
        _current->transition->setTextures(nullptr, nullptr);
    }
    setTransition(std::nullopt);
    disposeTextures();
}

} // namespace veske

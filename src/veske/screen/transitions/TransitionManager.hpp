#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/signals/Signal.hpp"
#include "veske/screen/IRenderForTransition.hpp"
#include "veske/screen/transitions/ITransition.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace veske {

// The registered screen transitions and the table that says which one runs from one screen id to
// another. During a change of screen it makes the two pictures, lets the screens draw themselves
// into them, plays the transition and reports its end.
class TransitionManager : public platform::Sprite {
public:
    TransitionManager(double stageWidth, double stageHeight);
    ~TransitionManager() override;

    void registerTransitionPreset(std::shared_ptr<ITransition> transition, platform::Value transitionParams,
                                  const std::string& transitionID);
    const TransitionPreset* getTransitionPreset(const std::string& transitionPresetID) const;
    void registerScreen2ScreenTransition(const std::string& fromScreenID, const std::string& toScreenID,
                                         const std::string& transitionID);
    // The entry for that change; without one the default name when it is set and not empty; else none.
    std::optional<std::string> getScreen2ScreenTransition(const std::string& fromScreenID,
                                                          const std::string& toScreenID) const;

    // Installs the preset of that name (none uninstalls).
    void setTransition(const std::optional<std::string>& transitionID);
    void resetAnimation();
    void startAnimation();
    void renderToFirstTexture(IRenderForTransition& renderObject);
    void renderToSecondTexture(IRenderForTransition& renderObject);

    const platform::RenderTexturePtr& firstRenderTexture() const { return _firstRenderTexture; }
    const platform::RenderTexturePtr& secondRenderTexture() const { return _secondRenderTexture; }
    platform::Signal<>& onTransitionComplete_Sig() { return _onTransitionComplete_Sig; }
    const TransitionPreset* currentTransitionPreset() const { return _current ? &*_current : nullptr; }

    std::optional<std::string> defaultTransitionPresetID;

private:
    void onComplete();
    void disposeTextures();

    platform::RenderTexturePtr _firstRenderTexture;
    platform::RenderTexturePtr _secondRenderTexture;
    double stageWidth;
    double stageHeight;
    platform::Signal<> _onTransitionComplete_Sig;
    std::optional<TransitionPreset> _current;
    platform::Connection _completeConnection;
    std::map<std::string, std::map<std::string, std::string>> screenPresets;
    std::map<std::string, TransitionPreset> transitions;
};

} // namespace veske

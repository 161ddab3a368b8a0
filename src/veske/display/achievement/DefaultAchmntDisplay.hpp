#pragma once

#include "platform/display/Point.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Texture.hpp"
#include "platform/state/RunState.hpp"
#include "veske/display/achievement/IAchievementDisplay.hpp"

#include <functional>
#include <memory>

namespace veske {

class IAchievement;

// An achievement tile of the achievements window: a picture that says unlocked (a green disc) or
// locked (red); a pointer hovering it shows the tooltip shared by all tiles above (or below) it,
// kept inside the stage. Its size is its picture's.
//
// Make tiles with create<T>(): the set-up runs initialize() before the tile listens to touches.
class DefaultAchmntDisplay : public platform::Sprite, public IAchievementDisplay {
protected:
    // Only create() makes the key, so that no DefaultAchmntDisplay skips its set-up.
    class Key {
        friend class DefaultAchmntDisplay;
        Key() = default;
    };

public:
    // Makes the shared tooltip: a display object that is also an IAchievementDisplay.
    using RollOverFactory = std::function<platform::DisplayObjectPtr()>;

    explicit DefaultAchmntDisplay(Key);
    ~DefaultAchmntDisplay() override;

    template <class T = DefaultAchmntDisplay, class... A> static std::shared_ptr<T> create(A&&... args) {
        auto tile = std::make_shared<T>(Key{}, std::forward<A>(args)...);
        tile->construct();
        return tile;
    }

    // The class of the shared tooltip; the game installs its skin before any tile is made.
    struct DefaultRollOverFactory {
        static RollOverFactory initial();
    };
    static constexpr platform::RunValue<RollOverFactory, DefaultRollOverFactory> defaultAchRollOverClass{};
    // The shared tooltip, made on the first call and kept for the run.
    static platform::DisplayObjectPtr rollOverSharedInstance();
    // Lets the shared tooltip go (its textures with it): at the end of a run, before the renderer.
    static void releaseSharedRollOver();

    void setAchievement(std::shared_ptr<IAchievement> achievement) override;
    const std::shared_ptr<IAchievement>& achievement() const { return _achievement; }
    // Where to put `dest` relative to `src`, in stage units: centred above src, below it when that
    // crosses the stage's top edge, and held inside the stage's left and right edges.
    static platform::Point getCorrectPositionOffset(const platform::DisplayObject& srcObject,
                                                    const platform::DisplayObject& destObj, int stageWidth,
                                                    int spacingY = 2);
    void setPopUp(platform::DisplayObjectPtr view) { _popUp = std::move(view); }
    const platform::DisplayObjectPtr& popUp() const { return _popUp; }
    const platform::DisplayObjectPtr& graphic() const { return _graphic; }
    void setGraphic(platform::DisplayObjectPtr value);

    void dispose() override;

protected:
    virtual void initialize() {}
    virtual void resetDisplay();
    virtual void onPopUpShow();
    virtual void onPopUpHide();
    virtual void onTouch(platform::Event& event);
    void onParentTouchCheckHoverEnd(platform::Event& event);
    // The width of the GPU stage the tile is on (the kit's stage otherwise).
    double stageWidth() const;

    std::shared_ptr<IAchievement> _achievement;
    platform::DisplayObjectPtr _graphic;
    platform::DisplayObjectPtr _popUp;
    // A picture texture the tile drew itself, released with its picture.
    platform::TexturePtr _ownTexture;

private:
    void construct();
    void stopWatchingParent();

    std::weak_ptr<platform::DisplayObject> _watchedParent;
};

} // namespace veske

#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/Texture.hpp"
#include "platform/ui/Scale9Image.hpp"

#include <memory>
#include <string>

namespace platform {
class DisplayObjectContainer;
}

namespace veske {

// The unlock pop-up: a 130-wide panel with an optional icon and the achievement's title. Added
// just off the stage's left edge (x = -width, y 32), it slides its content in over 1 s, waits
// 2 s, slides back over 1 s and then removes and disposes itself: 4 s from reaching the stage.
// Several pop-ups at once lie over each other, each on its own timing.
class DefaultAchmntPopUp : public platform::Sprite {
public:
    static constexpr double WIDTH = 130;
    static constexpr double TOP = 32;
    static constexpr double SLIDE_TIME = 1;
    static constexpr double WAIT_TIME = 2;

    DefaultAchmntPopUp(const std::string& title, platform::TexturePtr iconTexture = nullptr);

    // What an unlock handler does: puts the pop-up on top of `layer` at x = -width, y 32.
    static void show(const std::shared_ptr<DefaultAchmntPopUp>& popUp,
                     platform::DisplayObjectContainer& layer);

    const platform::TextFieldPtr& titleField() const { return titleTF; }
    const platform::ImagePtr& icon() const { return achIcon; }
    const platform::Scale9ImagePtr& background() const { return bkgImage; }
    const platform::SpritePtr& content() const { return graphics; }

    void dispose() override;

protected:
    // Runs once, when the pop-up reaches the stage: sizes it and starts the slides.
    virtual void initialize(platform::Event& event);
    virtual void updateSize();
    void setTitle(const std::string& value);

    platform::ImagePtr achIcon;
    platform::TextFieldPtr titleTF;
    platform::Scale9ImagePtr bkgImage;
    platform::SpritePtr graphics;

private:
    void onAddedToStage(platform::Event& event);

    bool _waitingForStage = true;
};

} // namespace veske

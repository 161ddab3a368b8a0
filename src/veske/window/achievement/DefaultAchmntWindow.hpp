#pragma once

#include "platform/display/TextField.hpp"
#include "platform/display/Texture.hpp"
#include "platform/state/RunState.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veske {

class IAchievement;

// The engine's achievements window: a grid of achievement tiles with a title row under it (a back
// button and the title "Achievements") on an optional nine-slice background, in the window's
// content. The back button sends "close_WND", which the window consumes by closing itself with its
// out-animation. It is built when it reaches the stage; the tiles show their achievements as they
// were then.
class DefaultAchmntWindow : public ExternalWindow {
public:
    // Makes a tile: a display object that is also an IAchievementDisplay.
    using DisplayFactory = std::function<platform::DisplayObjectPtr()>;
    using AchievementList = std::vector<std::shared_ptr<IAchievement>>;

    explicit DefaultAchmntWindow(std::optional<AchievementList> lvlAchievements = std::nullopt);

    // The class of the tiles; the game installs its skin at start-up.
    struct DefaultDisplayFactory {
        static DisplayFactory initial();
    };
    static constexpr platform::RunValue<DisplayFactory, DefaultDisplayFactory> defaultAchDisplayClass{};

    virtual void resetGraphics();
    void setBackground(platform::Scale9ImagePtr image);
    void dispose() override;

    const platform::TextFieldPtr& titleField() const { return windowNameTF; }
    const ButtonPtr& backButton() const { return closeBtn; }
    const std::vector<platform::DisplayObjectPtr>& tiles() const { return displayObjects; }
    const platform::Scale9ImagePtr& background() const { return _bkgImage; }

    int minWidth = 150;
    int minHeight = 100;
    bool alignToCenter = true;
    int gridWidth = 5;
    int offsetX = 10;
    int offsetY = 10;
    int spacingX = 5;
    int spacingY = 5;

protected:
    void initialize() override;
    virtual ButtonPtr createButton();
    void displayAchievements(const AchievementList& lvlAchievements, const DisplayFactory& displayClass);

    platform::TextFieldPtr windowNameTF;
    ButtonPtr closeBtn;
    std::vector<platform::DisplayObjectPtr> displayObjects;
    std::optional<AchievementList> lvlAchievements;
    platform::Scale9ImagePtr _bkgImage;

private:
    platform::TexturePtr _buttonTexture; // drawn here, released with the window
};

} // namespace veske

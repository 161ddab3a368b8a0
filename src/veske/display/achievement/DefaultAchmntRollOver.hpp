#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/achievement/IAchievementDisplay.hpp"

#include <memory>
#include <string>

namespace veske {

// The tooltip of an achievement tile: title, description and an optional reward line over an
// optional nine-slice background, 124 wide. One instance is shared by all tiles.
//
// Make it with create<T>(): the set-up runs initialize() (where a skin sets its background) and
// then the first layout.
class DefaultAchmntRollOver : public platform::Sprite, public IAchievementDisplay {
protected:
    // Only create() makes the key, so that no DefaultAchmntRollOver skips its set-up.
    class Key {
        friend class DefaultAchmntRollOver;
        Key() = default;
    };

public:
    explicit DefaultAchmntRollOver(Key);

    template <class T = DefaultAchmntRollOver, class... A> static std::shared_ptr<T> create(A&&... args) {
        auto rollOver = std::make_shared<T>(Key{}, std::forward<A>(args)...);
        DefaultAchmntRollOver* base = rollOver.get();
        base->initialize();
        base->resetGraphic();
        return rollOver;
    }

    // Metrics of every tooltip, from its next layout on.
    static void setOffsetX(int value) { _offsetX = value; }
    static void setOffsetY(int value) { _offsetY = value; }
    static void setMaxWidth(int value) { _maxWidth = value; }
    static void setSpacingY(int value) { _spacingY = value; }
    static int offsetX() { return _offsetX; }
    static int offsetY() { return _offsetY; }
    static int maxWidth() { return _maxWidth; }
    static int spacingY() { return _spacingY; }

    virtual void resetGraphic();
    void setReward(const std::string& value);
    void setTitle(const std::string& value);
    void setDescription(const std::string& value);
    void setBackground(platform::Scale9ImagePtr image);
    const platform::Scale9ImagePtr& background() const { return _bkgImage; }
    void setAchievement(std::shared_ptr<IAchievement> achievement) override;
    const std::shared_ptr<IAchievement>& achievement() const { return _achievement; }

    const platform::TextFieldPtr& rewardLabelTF() const { return _rewardLabelTF; }
    const platform::TextFieldPtr& rewardTF() const { return _rewardTF; }
    const platform::TextFieldPtr& titleTF() const { return _titleTF; }
    const platform::TextFieldPtr& descriptionTF() const { return _descriptionTF; }

    void dispose() override;

    bool showReward = false;

protected:
    virtual void initialize() {}
    // The texts' left and right margin inside the background; a skin whose background has a
    // thicker rim keeps its texts further in.
    virtual int textMarginX() const { return _offsetX; }

    static inline int _offsetX = 5;
    static inline int _offsetY = 5;
    static inline int _maxWidth = 124;
    static inline int _spacingY = 5;

    std::shared_ptr<IAchievement> _achievement;
    platform::TextFieldPtr _rewardLabelTF;
    platform::TextFieldPtr _rewardTF;
    platform::TextFieldPtr _titleTF;
    platform::TextFieldPtr _descriptionTF;

private:
    platform::Scale9ImagePtr _bkgImage;
};

} // namespace veske

/*
 * Lays out and fills the tooltip shared by the achievement tiles. Each text setter changes its
 * field and then runs resetGraphic(), which places all parts again from top to bottom, because one
 * text's height moves whatever lies under it. The static metrics and showReward are only read
 * there, so a change to them shows at the next layout.
 */
#include "veske/display/achievement/DefaultAchmntRollOver.hpp"

#include "veske/unlockables/IAchievement.hpp"

namespace veske {

namespace {
platform::TextFieldPtr makeText(const std::string& text, double size, bool bold, platform::HAlign h,
                                platform::VAlign v, bool grows) {
    platform::TextFormat format;
    format.font = "Verdana";
    format.size = size;
    format.color = 0x000000;
    format.bold = bold;
    format.align = h;
    format.verticalAlign = v;
    auto field = std::make_shared<platform::TextField>(114, 20, text, format);
    if (grows) {
        field->setAutoSize(platform::TextField::AutoSize::Vertical);
    }
    field->setTouchable(false);
    return field;
}
} // namespace

DefaultAchmntRollOver::DefaultAchmntRollOver(Key) {
    _rewardLabelTF = makeText("Reward:", 12, true, platform::HAlign::Left, platform::VAlign::Bottom, false);
    _rewardTF = makeText("$0", 12, true, platform::HAlign::Right, platform::VAlign::Bottom, false);
    _titleTF = makeText("Title", 13, false, platform::HAlign::Center, platform::VAlign::Top, true);
    _descriptionTF = makeText("description", 10, false, platform::HAlign::Left, platform::VAlign::Top, true);
    addChild(_rewardLabelTF);
    addChild(_rewardTF);
    addChild(_titleTF);
    addChild(_descriptionTF);
    setTouchable(false);
}

// Each row starts where the text above it ends. With offset and spacing 5, a title text 16 high
// and a description text 24 high, the title is at y 5, the description at 5 + 16 + 5 = 26 and the
// reward at 26 + 24 + 5 = 55.
void DefaultAchmntRollOver::resetGraphic() {
    const int margin = textMarginX();
    double textWidth = _maxWidth - 2 * margin;
    for (const auto& field : {_rewardLabelTF, _rewardTF, _titleTF, _descriptionTF}) {
        // The width is set before any height is read, since wrapping decides how high the growing
        // fields become.
        field->setWidth(textWidth);
        field->setX(margin);
    }
    _titleTF->setY(_offsetY);
    _descriptionTF->setY(_titleTF->y() + _titleTF->textBounds().height + _spacingY);
    double rewardY = _descriptionTF->y() + _descriptionTF->textBounds().height + _spacingY;
    _rewardLabelTF->setY(rewardY);
    _rewardTF->setY(rewardY);
    if (_bkgImage) {
        _bkgImage->setWidth(_maxWidth);
        // The last shown row sets the height: a reward label at y 55 with a box 20 high gives 55 +
        // 20 + 5 = 80.
        _bkgImage->setHeight(showReward ? _rewardLabelTF->y() + _rewardLabelTF->boxHeight() + _offsetY
                                        : _descriptionTF->y() + _descriptionTF->boxHeight() + _offsetY);
    }
    _rewardLabelTF->setVisible(showReward);
    _rewardTF->setVisible(showReward);
}

void DefaultAchmntRollOver::setReward(const std::string& value) {
    _rewardTF->setText(value);
    resetGraphic();
}

void DefaultAchmntRollOver::setTitle(const std::string& value) {
    _titleTF->setText(value);
    resetGraphic();
}

void DefaultAchmntRollOver::setDescription(const std::string& value) {
    _descriptionTF->setText(value);
    resetGraphic();
}

// Index 0 keeps the background behind the texts. No layout runs here, so a background set after
// create() needs a resetGraphic() to get its size.
void DefaultAchmntRollOver::setBackground(platform::Scale9ImagePtr image) {
    if (_bkgImage && _bkgImage != image) {
        _bkgImage->removeFromParent(true);
    }
    _bkgImage = std::move(image);
    if (_bkgImage) {
        addChildAt(_bkgImage, 0);
    }
}

// A null achievement unbinds the tooltip but leaves the last title and description standing.
void DefaultAchmntRollOver::setAchievement(std::shared_ptr<IAchievement> achievement) {
    _achievement = std::move(achievement);
    if (_achievement) {
        _titleTF->setText(_achievement->title());
        _descriptionTF->setText(_achievement->description());
    }
    resetGraphic();
}

void DefaultAchmntRollOver::dispose() {
    if (disposed()) {
        return;
    }
    for (platform::DisplayObjectPtr part :
         {platform::DisplayObjectPtr(_rewardLabelTF), platform::DisplayObjectPtr(_rewardTF),
          platform::DisplayObjectPtr(_titleTF), platform::DisplayObjectPtr(_descriptionTF),
          platform::DisplayObjectPtr(_bkgImage)}) {
        if (part) {
            part->removeFromParent(true);
        }
    }
    _rewardLabelTF.reset();
    _rewardTF.reset();
    _titleTF.reset();
    _descriptionTF.reset();
    _bkgImage.reset();
    _achievement.reset();
    platform::Sprite::dispose();
}

} // namespace veske

/*
 * Resolves the target's object and puts an image into its member, made by a lookup function that
 * is kept in the current RunState and so shared by the upgrades of that run. setImageSource() has
 * to install the lookup before an upgrade with both names can succeed. Clearing a member needs no
 * lookup.
 */
#include "veske/upgrades/properties/PropUpgradeImage.hpp"

#include "platform/state/RunState.hpp"

#include <utility>

namespace veske {

PropUpgradeImage::ImageSource& PropUpgradeImage::imageSource() {
    // A type local to this function serves as the key in RunState, so no other code can ask for
    // the same block by accident.
    struct Block {
        ImageSource value;
    };
    return platform::RunState::current().get<Block>().value;
}

void PropUpgradeImage::setImageSource(ImageSource source) {
    imageSource() = std::move(source);
}

PropUpgradeImage::PropUpgradeImage(std::string propertyName, std::string atlasName, std::string textureName,
                                   SubPropertyNames subPropertyNames)
    : APropertyUpgrade(std::move(propertyName), TYPE_SETTER, std::move(subPropertyNames)),
      _atlasName(std::move(atlasName)), _textureName(std::move(textureName)) {}

bool PropUpgradeImage::applyUpgrade(IUpgradeable& target) {
    IUpgradeable* object = resolve(target);
    if (object == nullptr || !object->hasMember(_propertyName) || _type != TYPE_SETTER) {
        return false;
    }
    // Decided before the lookup, so that an empty name means "clear the member" and not "image
    // missing".
    if (_atlasName.empty() || _textureName.empty()) {
        return object->setMember(_propertyName, UpgradeValue(std::monostate{}));
    }
    const ImageSource& source = imageSource();
    // Calling an empty std::function throws, so an uninstalled source counts as a missing image.
    std::shared_ptr<void> image = source ? source(_atlasName, _textureName) : nullptr;
    if (!image) {
        return false;
    }
    return object->setMember(_propertyName, UpgradeValue(std::move(image)));
}

std::string PropUpgradeImage::toString() const {
    return "PropUpgradeImage for " + pathText() + " with atlas \"" + _atlasName + "\"  and texture \"" +
           _textureName + "\"";
}

std::shared_ptr<IPropertyUpgrade> PropUpgradeImage::copy() const {
    return std::make_shared<PropUpgradeImage>(_propertyName, _atlasName, _textureName, _subPropertyNames);
}

bool PropUpgradeImage::mergeUpgrade(const IPropertyUpgrade& other) {
    const auto* o = dynamic_cast<const PropUpgradeImage*>(&other);
    if (o == nullptr) {
        return false;
    }
    if (o->type() == TYPE_SETTER) {
        _type = TYPE_SETTER;
        // Both names are taken together, since a texture name belongs to its atlas.
        _atlasName = o->_atlasName;
        _textureName = o->_textureName;
    }
    return true;
}

} // namespace veske

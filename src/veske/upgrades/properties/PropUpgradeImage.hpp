#pragma once

#include "veske/upgrades/properties/APropertyUpgrade.hpp"

#include <functional>

namespace veske {

// Puts a new image of a texture from an atlas into a member, or clears the member when either name is
// empty; always a setter.
class PropUpgradeImage : public APropertyUpgrade {
public:
    // Makes an image of the texture from the atlas (the asset registry's lookup), or null when the
    // atlas or the texture does not exist.
    using ImageSource =
        std::function<std::shared_ptr<void>(const std::string& atlasName, const std::string& textureName)>;
    // The engine installs the asset registry's lookup when it starts and takes it away when it ends;
    // without an engine every image is missing.
    static void setImageSource(ImageSource source);

    PropUpgradeImage(std::string propertyName, std::string atlasName, std::string textureName,
                     SubPropertyNames subPropertyNames = nullptr);

    const std::string& atlasName() const { return _atlasName; }
    const std::string& textureName() const { return _textureName; }

    // False, with the member unchanged, when the atlas or its texture is missing.
    bool applyUpgrade(IUpgradeable& target) override;
    std::string toString() const override;
    std::shared_ptr<IPropertyUpgrade> copy() const override;
    bool mergeUpgrade(const IPropertyUpgrade& other) override;

private:
    static ImageSource& imageSource();

    std::string _atlasName;
    std::string _textureName;
};

} // namespace veske

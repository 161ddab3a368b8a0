/*
 * Defines the objects that the upgrade tests change. Each constructor publishes members under
 * string names, so an upgrade can reach them without knowing the type. Members that are not plain
 * numbers or text go through a getter and setter pair, whose setter returns false for a kind of
 * value it does not take.
 */
#pragma once

#include "veske/upgrades/properties/UpgradeableObject.hpp"

#include <memory>
#include <string>
#include <vector>

// A small game object with plain members, a nested part, an effect slot, an image slot and a function.
class Stick : public veske::UpgradeableObject {
public:
    Stick() { bindNumber("length", length); }
    double length = 40;
};

class Skater : public veske::UpgradeableObject {
public:
    Skater() {
        bindInt("power", power);
        bindNumber("speed", speed);
        bindString("label", label);
        // The child pointer, like the lambdas below, holds an address inside this object, so it is
        // valid only while the object stays where it is.
        registerChild("stick", &stick);
        registerMember(
            "effect", [this] { return veske::UpgradeValue(effect); },
            [this](const veske::UpgradeValue& v) {
                if (auto* e = std::get_if<veske::EffectValues>(&v)) {
                    effect = *e;
                    return true;
                }
                return false;
            });
        registerMember(
            "image", [this] { return image ? veske::UpgradeValue(image) : veske::UpgradeValue(); },
            [this](const veske::UpgradeValue& v) {
                // An empty image is read as the empty value, and writing that value clears it, so
                // "no image" survives being read and written back.
                if (std::holds_alternative<std::monostate>(v)) {
                    image.reset();
                    return true;
                }
                if (auto* p = std::get_if<std::shared_ptr<void>>(&v)) {
                    image = *p;
                    return true;
                }
                return false;
            });
        // The extra 1 makes a call without arguments count too; a call with two arguments adds 3.
        registerFunction("cheer",
                         [this](const std::vector<platform::Value>& args) { cheers += args.size() + 1; });
    }
    int power = 10;
    double speed = 1;
    std::string label = "a";
    Stick stick;
    veske::EffectValues effect;
    std::shared_ptr<void> image;
    std::size_t cheers = 0;
};

// Adds nothing of its own and exists to be a derived type in the compatibility checks.
class Goalie : public Skater {};

/*
 * Paints a still backdrop from back to front: sky, stands, ice and a dark line where the ice
 * begins. Each part uses its texture if there is one and a plain rectangle otherwise. All of it is
 * sized once from the stage, or from 720 by 480 without one.
 */
#include "game/screen/StandInLevel.hpp"

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <cmath>

namespace rinkmash {

StandInLevel::StandInLevel(veske::ALevelScreen* parentScreen, std::uint32_t skyColor)
    : ALevel(parentScreen), _skyColor(skyColor) {}

void StandInLevel::buildLevel() {
    auto root = display();
    if (!root) {
        return;
    }
    double w = 720;
    double h = 480;
    if (const auto& manager = veske::Game::screenManager(); manager && manager->stage()) {
        w = manager->stage()->stageWidth();
        h = manager->stage()->stageHeight();
    }
    auto addPicture = [&](const std::string& name, double x, double y, double width, double height,
                          std::uint32_t fallback) {
        if (auto texture = veske::AAssets::getTexture(name)) {
            auto image = std::make_shared<platform::Image>(texture);
            image->setPosition(x, y);
            image->setSize(width, height);
            root->addChild(image);
        } else {
            auto quad = std::make_shared<platform::Quad>(width, height, fallback);
            quad->setPosition(x, y);
            root->addChild(quad);
        }
    };
    // The ice takes the lower 28 percent: on a height of 480 it starts at 345.
    double iceTop = std::floor(h * 0.72);
    addPicture("bg_sky", 0, 0, w, iceTop, _skyColor);
    // The stands repeat across the width at their own size, standing on the ice.
    if (auto stands = veske::AAssets::getTexture("bg_tribuna_people1"); stands && stands->width() > 0) {
        for (double x = 0; x < w; x += stands->width()) {
            auto image = std::make_shared<platform::Image>(stands);
            image->setPosition(x, iceTop - stands->height());
            root->addChild(image);
        }
    } else {
        // The plain band fills from 38 percent of the height down to the ice: 182 to 345 on a
        // height of 480.
        addPicture("", 0, std::floor(h * 0.38), w, iceTop - std::floor(h * 0.38), 0x6B7FA8);
    }
    // One point taller than the space left, so the ice reaches past the bottom edge.
    addPicture("texture512x128_ice", 0, iceTop, w, h - iceTop + 1, 0xC9E6F7);
    auto line = std::make_shared<platform::Quad>(w, 4, 0x1E2240);
    line->setY(iceTop);
    root->addChild(line);
}

} // namespace rinkmash

/*
 * Drifts cloud pictures leftwards and brings those that have left the screen back at the right
 * edge with a new height and speed. _clouds and _cloudSpeed run in parallel, so index i must mean
 * the same cloud in both. Randomness comes through the replaceable `random` function.
 */
#include "veske/objects/art/Clouds.hpp"

#include "baseutils/utils/Utils.hpp"
#include "platform/app/App.hpp"

namespace veske {

Clouds::Clouds(std::string name, const platform::Value& params)
    : platform::GameObject(std::move(name), params), random([] { return baseutils::Utils::systemRandom(); }),
      _graphics(std::make_shared<platform::Sprite>()) {
    if (params.isObject()) {
        rightRespawnEdge = params.get("rightRespawnEdge").asInt(rightRespawnEdge);
        topRespawnEdge = params.get("topRespawnEdge").asInt(topRespawnEdge);
        bottomRwspawnEdge = params.get("bottomRwspawnEdge").asInt(bottomRwspawnEdge);
    }
    // -1 stands for "use the stage width"; with no running app the edge becomes 0.
    if (rightRespawnEdge == -1) {
        auto* app = platform::App::current();
        rightRespawnEdge = app ? app->stageWidth() : 0;
    }
    setRegistration(platform::Registration::TopLeft);
    setUpdateCallEnabled(true);
    setView(_graphics);
    setTouchable(false);
}

double Clouds::getCloudSpeed() {
    // Negative because clouds move left: limits 1 and 3 with a random value of 0.5 give -2.
    return -(random() * (cloudMaximumSpeed - cloudMinimumSpeed) + cloudMinimumSpeed);
}

void Clouds::resetImage(platform::DisplayObject& image) {
    image.setX(rightRespawnEdge);
    image.setY(random() * (bottomRwspawnEdge - topRespawnEdge) + topRespawnEdge);
}

void Clouds::addCloud(const platform::DisplayObjectPtr& image, bool immediatelyToSky) {
    if (!image) {
        return;
    }
    _clouds.push_back(image);
    _cloudSpeed.push_back(getCloudSpeed());
    _graphics->addChild(image);
    resetImage(*image);
    if (immediatelyToSky) {
        // Must follow resetImage, which has just put x at the right edge; the random height it
        // chose is kept.
        image->setX(random() * rightRespawnEdge);
    }
}

void Clouds::update(double timeDelta) {
    platform::GameObject::update(timeDelta);
    ++frameCounter;
    // The test is "greater than", so a rate of 10 checks on every eleventh update.
    const bool check = frameCounter > cloudRespawnRate;
    if (check) {
        frameCounter = 0;
    }
    for (std::size_t i = 0; i < _clouds.size(); ++i) {
        auto& cloud = *_clouds[i];
        // The speed is pixels per update and timeDelta plays no part, so the drift depends on the
        // frame rate.
        cloud.setX(cloud.x() + _cloudSpeed[i]);
        // A cloud 80 wide comes back only once its x is below -80, and only on a checking update,
        // so it may drift further out first.
        if (check && cloud.x() < -cloud.width()) {
            resetImage(cloud);
            _cloudSpeed[i] = getCloudSpeed();
        }
    }
}

void Clouds::destroy() {
    _clouds.clear();
    _cloudSpeed.clear();
    platform::GameObject::destroy();
}

} // namespace veske

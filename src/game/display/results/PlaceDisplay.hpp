#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/framework/GameObject.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// The medal with the user's final place that stands over his character on the winner page: gold,
// silver and bronze for 1 to 3, green with the number for any later place. A place below 1 (a
// ranking that did not find the country) shows no medal at all rather than a made-up place.
class PlaceDisplay : public platform::GameObject {
public:
    static constexpr const char* UNSET_BACKGROUND = "effect_podklad_red";
    static constexpr int NO_PLACE = -1;

    explicit PlaceDisplay(std::string name, const platform::Value& params = platform::Value());

    int place() const { return _place; }
    void setPlace(int value);
    // The medal's texture name for a place (1 and up).
    static std::string backgroundFor(int place);

    const std::string& backgroundName() const { return _backgroundName; }
    const std::shared_ptr<platform::Sprite>& sprite() const { return _sprite; }
    const veske::NumberDisplayPtr& number() const { return _number; }

    void destroy() override;

private:
    void layout();

    int _place = NO_PLACE;
    std::string _backgroundName;
    std::shared_ptr<platform::Sprite> _sprite;
    platform::ImagePtr _background;
    veske::NumberDisplayPtr _number;
};

} // namespace rinkmash

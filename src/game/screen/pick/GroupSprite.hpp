#pragma once

#include "platform/display/Event.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/ui/Scale9Image.hpp"

#include <string>
#include <vector>

namespace rinkmash {

class Group;

// One group on the group page: its letter, the flags of its eight countries and a gold medal on a
// flag for every cup the user won with that country. A touch picks the country under the finger.
class GroupSprite : public platform::Sprite {
public:
    static constexpr int MEDALS_PER_COUNTRY = 10;
    static constexpr double MARGIN_X = 5;
    static constexpr double MARGIN_Y = 3;
    static constexpr double GAP = 5;
    static constexpr double FLAG_SCALE = 0.8;
    static constexpr double MEDAL_SCALE = 0.32;
    static constexpr double MEDAL_STEP = 3;
    // A flag's name is this followed by its country id.
    static constexpr const char* FLAG_NAME_PREFIX = "group_";

    explicit GroupSprite(const std::string& groupID);

    // The index of the country a touch at `x` (the sprite's own space) picks: the first one unless x
    // lies right of a later flag's left edge.
    static int countryIndexAt(double x, const std::vector<double>& flagLefts);

    void resetMedals();
    void setEnabled(bool value);
    bool enabled() const { return _enabled; }

    const std::string& groupID() const { return _groupID; }
    const std::vector<platform::ImagePtr>& flags() const { return _flags; }
    std::vector<double> flagLefts() const;
    int visibleMedals(int country) const;

    platform::Signal<const std::string&, const std::string&> onClicked_Sig;

private:
    void onTouch(platform::Event& event);
    static int cupsWon(const std::string& countryID);

    std::string _groupID;
    std::shared_ptr<Group> _group;
    platform::Scale9ImagePtr _bg;
    platform::ImagePtr _label;
    std::vector<platform::ImagePtr> _flags;
    std::vector<platform::ImagePtr> _medals;
    bool _enabled = false;
};

} // namespace rinkmash

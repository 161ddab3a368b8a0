#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/signals/Connection.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace rinkmash {

class UserData;

// The in-match counter of one bonus item: its store icon and the count (bold digits along the icon's
// bottom right), which follows the user data's count of that item. An item whose bonus state is on
// shows "99+" instead.
class BonusImage : public platform::Sprite {
public:
    BonusImage(std::string bonusID, std::shared_ptr<UserData> userData = nullptr);

    const std::string& bonusID() const { return _bonusID; }
    // The count shown; -1 while the counter shows "99+".
    int shownAmount() const;

    void dispose() override;

private:
    std::shared_ptr<UserData> _userData;
    std::string _bonusID;
    platform::ImagePtr _bonusImg;
    veske::NumberDisplayPtr _bonusAmountDisplay;
    std::shared_ptr<platform::TextField> _infinityTxt;
    platform::ScopedConnection _change;
};

} // namespace rinkmash

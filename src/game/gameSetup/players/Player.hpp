#pragma once

#include "platform/value/Value.hpp"

#include <string>

namespace rinkmash {

// One character of the roster: its display name, art and price, and its saved locked state.
class Player {
public:
    // Locked when either price is not 0.
    Player(std::string ID, std::string name, std::string headTextureName, std::string bodyTextureName,
           std::string armTextureName, int coinPrice = 0, int diamondPrice = 0);

    const std::string& ID() const { return _ID; }
    const std::string& name() const { return _name; }
    const std::string& headTextureName() const { return _headTextureName; }
    const std::string& bodyTextureName() const { return _bodyTextureName; }
    const std::string& armTextureName() const { return _armTextureName; }
    int coinPrice() const { return _coinPrice; }
    int diamondPrice() const { return _diamondPrice; }

    bool locked() const { return _locked; }
    // Stores the value, then saveToUserData.
    void setLocked(bool locked);
    // Writes `locked` into the character's saved object and saves the user data.
    void saveToUserData();
    // Takes "locked" from the saved object when it holds a Boolean there; else keeps the state.
    void loadSavedData(const platform::Value& saveObject);

private:
    std::string _ID;
    std::string _name;
    std::string _headTextureName;
    std::string _bodyTextureName;
    std::string _armTextureName;
    int _coinPrice;
    int _diamondPrice;
    bool _locked;
};

} // namespace rinkmash

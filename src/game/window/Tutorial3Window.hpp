#pragma once

#include "game/window/ATutorialWindow.hpp"

namespace rinkmash {

// Help page 3: "tutorial3" and "tutorial4"; its OK sends "start_g".
class Tutorial3Window : public ATutorialWindow {
public:
    static constexpr const char* FIRST = "tutorial3";
    static constexpr const char* SECOND = "tutorial4";
    static constexpr const char* OK_EVENT = "start_g";

    explicit Tutorial3Window(platform::Value params = {})
        : ATutorialWindow(FIRST, SECOND, OK_EVENT, std::move(params)) {}
};

} // namespace rinkmash

#pragma once

#include "game/window/ATutorialWindow.hpp"

namespace rinkmash {

// Help page 2: "tutorial1" and "tutorial2"; its OK sends "tut_3".
class Tutorial2Window : public ATutorialWindow {
public:
    static constexpr const char* FIRST = "tutorial1";
    static constexpr const char* SECOND = "tutorial2";
    static constexpr const char* OK_EVENT = "tut_3";

    explicit Tutorial2Window(platform::Value params = {})
        : ATutorialWindow(FIRST, SECOND, OK_EVENT, std::move(params)) {}
};

} // namespace rinkmash

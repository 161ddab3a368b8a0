#pragma once

#include "game/window/ATutorialWindow.hpp"

namespace rinkmash {

// Help page 1: "tutorial5" and "tutorial6"; its OK sends "tut_2".
class Tutorial1Window : public ATutorialWindow {
public:
    static constexpr const char* FIRST = "tutorial5";
    static constexpr const char* SECOND = "tutorial6";
    static constexpr const char* OK_EVENT = "tut_2";

    explicit Tutorial1Window(platform::Value params = {})
        : ATutorialWindow(FIRST, SECOND, OK_EVENT, std::move(params)) {}
};

} // namespace rinkmash

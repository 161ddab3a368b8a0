#pragma once

#include "game/window/ABasicExternalWindow.hpp"
#include "platform/display/TextField.hpp"

#include <functional>
#include <string>
#include <vector>

namespace rinkmash {

// The desktop games service's own views (its achievements and its leaderboards), drawn as a simple
// window: a title and one line per entry, in columns of ROWS. They belong to the service, not to
// the game, so like the system's dialogs their texts are fixed English. `dismissed` runs once when
// the window goes, however it is closed.
class GamesServiceWindow : public ABasicExternalWindow {
public:
    static constexpr int ROWS = 12;
    static constexpr int LINE_WIDTH = 300;
    static constexpr int LINE_HEIGHT = 22;
    static constexpr int MARGIN = 15;

    GamesServiceWindow(std::string title, std::vector<std::string> lines, std::function<void()> dismissed);

    void dispose() override;

    const platform::TextFieldPtr& title() const { return _title; }
    const std::vector<platform::TextFieldPtr>& lines() const { return _lineFields; }

protected:
    void initialize() override;

private:
    std::string _titleText;
    std::vector<std::string> _lines;
    std::function<void()> _dismissed;
    platform::TextFieldPtr _title;
    std::vector<platform::TextFieldPtr> _lineFields;
};

} // namespace rinkmash

#pragma once

#include <memory>
#include <string>

namespace platform {
class DisplayObjectContainer;
}

namespace baseutils {

// The on-screen log panel as the logging facade drives it. The panel of the game is LoggerView
// (baseutils/display), which draws on the display list; the facade itself needs no display.
class ILoggerView {
public:
    virtual ~ILoggerView() = default;
    // The panel's whole text, HTML with <font color> runs; the panel scrolls to its last line.
    virtual void setText(const std::string& html) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool value) = 0;
    virtual void addToStage(const std::shared_ptr<platform::DisplayObjectContainer>& stage) = 0;
    virtual void removeFromDisplay() = 0;
    virtual void dispose() = 0;
};

} // namespace baseutils

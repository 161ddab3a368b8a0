#pragma once

#include <memory>
#include <string>

namespace platform {
class DisplayObjectContainer;
}

namespace baseutils {

// The on-screen log panel as the logging facade drives it. The game's panel is LoggerView, beside
// it; the interface lives with the panel so that the display module needs nothing of the logger.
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

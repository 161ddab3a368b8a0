#pragma once

namespace veske {

// A control whose enabled state a screen saves while it is inactive (Screen::registerActiveObject).
class IEnableable {
public:
    virtual ~IEnableable() = default;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace veske

#pragma once

#include "baseutils/display/ILoggerView.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/signals/Connection.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
struct KeyInput;
}

namespace baseutils {

// The on-screen log panel: a band of the stage's full width at its top or bottom, a translucent
// background and the newest lines of the log. It starts hidden; releasing the toggle key (the
// backquote, key code 192) shows and hides it while it is enabled. It goes on the stage's
// NativeOverlay. The facade makes its panel with _getDefaultLoggerView unless told otherwise.
class LoggerView : public platform::Sprite, public ILoggerView {
private:
    // Only create() makes the key: it is what keeps the one view of the run.
    class Key {
        friend class LoggerView;
        Key() = default;
    };

public:
    static constexpr int TOP = 0;
    static constexpr int BOTTOM = 1;

    // A view made while an earlier one is still on a display list disposes and removes that one.
    LoggerView(Key, int defaultHeight, int verticalPosition, std::uint32_t toggleKey);
    ~LoggerView() override;
    static std::shared_ptr<LoggerView> create(int defaultHeight = 250, int verticalPosition = BOTTOM,
                                              std::uint32_t toggleKey = 192);
    // The view made last, or none.
    static std::shared_ptr<LoggerView> getInstance();
    static std::shared_ptr<ILoggerView> _getDefaultLoggerView();

    // Shows it exactly when it is enabled and toggled on; returns the new toggled state.
    bool toggleVisibility();

    // ILoggerView: HTML text, scrolled to its last line.
    void setText(const std::string& html) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool value) override;
    void addToStage(const std::shared_ptr<platform::DisplayObjectContainer>& stage) override;
    void removeFromDisplay() override { removeFromParent(); }
    void dispose() override;

    int verticalPosition() const { return _verticalPosition; }
    void setVerticalPosition(int v);
    int defaultHeight() const { return _defaultHeight; }
    void setDefaultHeight(int h);
    std::uint32_t backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(std::uint32_t rgb);
    std::uint32_t textColor() const { return _textColor; }
    void setTextColor(std::uint32_t rgb);
    std::uint32_t toggleKey() const { return _toggleKey; }
    void setToggleKey(std::uint32_t key) { _toggleKey = key; }
    bool toggledVisibilityState() const { return _toggledVisibilityState; }

    const platform::TextFieldPtr& textField() const { return txtField; }
    const platform::SpritePtr& background() const { return txtBackground; }

    // The runtime's key code of a key (letters upper case, the backquote 192).
    static std::uint32_t keyCodeOf(const platform::KeyInput& key);

protected:
    virtual void onAddedToStage();
    virtual void onToggleKeyPress(const platform::KeyInput& key);
    virtual void updateGraphic();

private:
    void applyVisibility();
    void listenToKeys(bool on);

    int _verticalPosition;
    int _defaultHeight;
    platform::TextFieldPtr txtField;
    platform::SpritePtr txtBackground;
    std::uint32_t _textColor = 0x00FF00;
    std::uint32_t _backgroundColor = 0x000000;
    double _backgroundAlpha = 0.7;
    bool _enabled = true;
    bool _toggledVisibilityState = true;
    std::uint32_t _toggleKey;
    platform::ScopedConnection _keys;
    platform::ScopedConnection _added;
};

} // namespace baseutils

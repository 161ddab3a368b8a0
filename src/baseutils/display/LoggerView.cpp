/*
 * Keeps a log panel on the overlay layer and shows or hides it by key. Being added to a stage
 * starts the key listening and lays the panel out, since the stage's size is needed for both the
 * band's width and its bottom position. Visibility is the product of two flags, enabled and
 * toggled, and applyVisibility is where they meet. A weak slot in the run's state remembers the
 * latest view, so create can retire the one before it.
 */
#include "baseutils/display/LoggerView.hpp"

#include "baseutils/display/NativeOverlay.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/Stage.hpp"
#include "platform/state/RunState.hpp"

namespace baseutils {

namespace {
// The slot belongs to the current run state and holds the view weakly, so it does not keep a view
// alive that its owners have dropped.
std::weak_ptr<LoggerView>& instanceSlot() {
    struct Block {
        std::weak_ptr<LoggerView> value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

LoggerView::LoggerView(Key, int defaultHeight, int verticalPosition, std::uint32_t toggleKey)
    : _verticalPosition(verticalPosition), _defaultHeight(defaultHeight),
      txtField(std::make_shared<platform::TextField>(100, 100)),
      txtBackground(std::make_shared<platform::Sprite>()), _toggleKey(toggleKey) {
    txtBackground->setAlpha(_backgroundAlpha);
    txtField->setIsHtml(true);
    txtField->setWordWrap(true);
    // The newest lines stay in view: the text sits on the box's bottom and the oldest are cut.
    txtField->setVAlign(platform::VAlign::Bottom);
    txtField->setColor(_textColor);
    txtField->setText("Logger ready.");
    addChild(txtBackground);
    addChild(txtField);
    setVisible(false);
    // The handler captures this, so its connection is a member and ends with the view.
    _added =
        addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

LoggerView::~LoggerView() = default;

std::shared_ptr<LoggerView> LoggerView::create(int defaultHeight, int verticalPosition,
                                               std::uint32_t toggleKey) {
    // An earlier view without a parent is left as it is; the slot just moves on to the new one.
    if (auto earlier = instanceSlot().lock(); earlier && earlier->parent() != nullptr) {
        earlier->dispose();
        earlier->removeFromParent();
    }
    auto view = std::make_shared<LoggerView>(Key{}, defaultHeight, verticalPosition, toggleKey);
    instanceSlot() = view;
    return view;
}

std::shared_ptr<LoggerView> LoggerView::getInstance() {
    return instanceSlot().lock();
}

std::shared_ptr<ILoggerView> LoggerView::_getDefaultLoggerView() {
    return create();
}

std::uint32_t LoggerView::keyCodeOf(const platform::KeyInput& key) {
    if (key.sdlKey == platform::KeyInput::BACKQUOTE_KEY) {
        return 192;
    }
    if (key.sdlKey >= 'a' && key.sdlKey <= 'z') {
        // Letters arrive in lower case and are shifted to upper case: 'g' (103) becomes 71.
        return static_cast<std::uint32_t>(key.sdlKey - 'a' + 'A');
    }
    return key.keyCode;
}

void LoggerView::onAddedToStage() {
    listenToKeys(_enabled);
    updateGraphic();
}

void LoggerView::listenToKeys(bool on) {
    // Dropping the old connection first keeps a repeated call from making one key release toggle
    // twice.
    _keys.disconnect();
    if (!on) {
        return;
    }
    if (auto* app = platform::App::current()) {
        _keys = app->onKeyUp.add([this](const platform::KeyInput& key) { onToggleKeyPress(key); });
    }
}

void LoggerView::onToggleKeyPress(const platform::KeyInput& key) {
    if (keyCodeOf(key) == _toggleKey) {
        toggleVisibility();
    }
}

bool LoggerView::toggleVisibility() {
    // The new state comes from what is on screen, not from the old flag. The flag starts true
    // while the panel starts hidden, so the first toggle shows it. While disabled, the panel stays
    // hidden and this returns true.
    _toggledVisibilityState = !visible();
    applyVisibility();
    return _toggledVisibilityState;
}

void LoggerView::applyVisibility() {
    const bool show = _enabled && _toggledVisibilityState;
    const bool wasVisible = visible();
    setVisible(show);
    // The panel rises above its siblings only when it goes from hidden to shown.
    if (show && !wasVisible && parent() != nullptr) {
        parent()->raiseChild(this);
    }
}

void LoggerView::setEnabled(bool value) {
    _enabled = value;
    applyVisibility();
    // Off the stage no keys are heard; onAddedToStage connects them later if the panel is still
    // enabled.
    listenToKeys(value && stage() != nullptr);
}

void LoggerView::setText(const std::string& html) {
    txtField->setText(html);
}

void LoggerView::addToStage(const std::shared_ptr<platform::DisplayObjectContainer>& stage) {
    if (auto overlay = NativeOverlay::of(stage)) {
        overlay->addChild(sharedFromThis());
    }
}

void LoggerView::updateGraphic() {
    const platform::Stage* s = stage();
    const double width = s ? s->stageWidth() : 0;
    const double stageHeight = s ? s->stageHeight() : 0;
    const double height = _defaultHeight;
    // With a stage height of 600 and a band height of 250, a bottom panel starts at y = 350.
    setPosition(0, _verticalPosition == BOTTOM ? stageHeight - height : 0);

    // The background is rebuilt from nothing on each call, otherwise old quads would pile up under
    // the new ones.
    txtBackground->removeChildren();
    auto fill =
        std::make_shared<platform::Quad>(std::max(1.0, width), std::max(1.0, height), _backgroundColor);
    txtBackground->addChild(fill);
    // The 1 px black outline along the band's edges.
    const platform::Rectangle edges[] = {
        {0, 0, width, 1}, {0, height - 1, width, 1}, {0, 0, 1, height}, {width - 1, 0, 1, height}};
    for (const auto& e : edges) {
        // Without a stage the width is 0, and the edges without area are left out.
        if (e.width > 0 && e.height > 0) {
            auto edge = std::make_shared<platform::Quad>(e.width, e.height, 0x000000);
            edge->setPosition(e.x, e.y);
            txtBackground->addChild(edge);
        }
    }
    txtField->setPosition(5, 5);
    // The text keeps 5 px free on each side, and its size never falls below 1.
    txtField->setWidth(std::max(1.0, width - 10));
    txtField->setHeight(std::max(1.0, height - 10));
}

void LoggerView::setVerticalPosition(int v) {
    _verticalPosition = v;
    updateGraphic();
}

void LoggerView::setDefaultHeight(int h) {
    _defaultHeight = h;
    updateGraphic();
}

void LoggerView::setBackgroundColor(std::uint32_t rgb) {
    _backgroundColor = rgb & 0xFFFFFF;
    updateGraphic();
}

void LoggerView::setTextColor(std::uint32_t rgb) {
    _textColor = rgb & 0xFFFFFF;
    txtField->setColor(_textColor);
}

void LoggerView::dispose() {
    // Clearing the flag first makes applyVisibility hide the panel whatever the toggle says.
    _enabled = false;
    applyVisibility();
    _keys.disconnect();
    _added.disconnect();
    platform::Sprite::dispose();
}

} // namespace baseutils

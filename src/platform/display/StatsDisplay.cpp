/*
 * Shows frame rate and draw calls as white text on a translucent black box, rewriting the text
 * only on some of the updates it receives.
 */
#include "platform/display/StatsDisplay.hpp"

#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"

#include <cmath>
#include <cstdio>

namespace platform {

StatsDisplay::StatsDisplay() {
    _background = std::make_shared<Quad>(96, 30, 0x000000);
    _background->setAlpha(0.7);
    TextFormat f;
    f.size = 11;
    f.color = 0xFFFFFF;
    _label = std::make_shared<TextField>(90, 28, "", f);
    _label->setPosition(4, 1);
    addChild(_background);
    addChild(_label);
    setTouchable(false);
}

void StatsDisplay::update(double fps, int drawCalls) {
    ++_frames;
    // The initial -1 in _shownFps lets the first call write at once; after that, 29 calls return
    // here and the 30th writes.
    if (_frames < 30 && _shownFps >= 0) {
        return;
    }
    _frames = 0;
    _shownFps = fps;
    _shownCalls = drawCalls;
    char buf[64];
    std::snprintf(buf, sizeof buf, "FPS: %.1f\nDRW: %d", fps, drawCalls);
    _label->setText(buf);
}

const std::string& StatsDisplay::text() const { return _label->text(); }

} // namespace platform

/*
 * Plays a list of textures, each with its own duration, by moving a clock and showing the frame
 * that the clock falls in. The clock and the current frame index describe the same position, so
 * the methods that jump or change the rate update both. Showing a frame goes through the image's
 * setTexture, which keeps the size and source rectangle. When an advance reaches the end,
 * listeners are told last, after clock, frame and playing flag are settled.
 */
#include "platform/display/MovieClip.hpp"

#include "platform/display/TextureAtlas.hpp"
#include "platform/error/Error.hpp"

#include <cmath>

namespace platform {

MovieClip::MovieClip(std::vector<TexturePtr> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), _fps(fps) {
    if (frames.empty()) {
        throw ArgumentError("Empty texture array", 2007);
    }
    // Written as a negated comparison so that NaN is refused as well.
    if (!(fps > 0)) {
        throw ArgumentError("Invalid fps: " + std::to_string(fps), 2007);
    }
    for (auto& t : frames) {
        _frames.push_back({std::move(t), 1.0 / fps});
    }
}

std::shared_ptr<MovieClip> MovieClip::fromAtlas(const TextureAtlas& atlas, const std::string& prefix, double fps) {
    auto frames = atlas.getTextures(prefix);
    if (frames.empty()) {
        throw ArgumentError("No textures with prefix \"" + prefix + "\" in the atlas", 2007);
    }
    return std::make_shared<MovieClip>(std::move(frames), fps);
}

void MovieClip::addFrame(TexturePtr texture, double duration) { addFrameAt(numFrames(), std::move(texture), duration); }

void MovieClip::addFrameAt(int index, TexturePtr texture, double duration) {
    if (index < 0 || index > numFrames()) {
        throw RangeError("Invalid frame id", 2006);
    }
    // A negative duration, the default, stands for one frame at the current rate; zero is kept as
    // given.
    _frames.insert(_frames.begin() + index, {std::move(texture), duration < 0 ? 1.0 / _fps : duration});
}

void MovieClip::removeFrameAt(int index) {
    if (index < 0 || index >= numFrames()) {
        throw RangeError("Invalid frame id", 2006);
    }
    if (numFrames() == 1) {
        throw IllegalOperationError("Movie clip must not be empty", 2071);
    }
    _frames.erase(_frames.begin() + index);
    if (_current >= numFrames()) {
        _current = numFrames() - 1;
    }
    // The shorter clip may end before the old position, so the clock is held within the new total.
    _time = std::min(_time, totalTime());
    showFrame(_current);
}

TexturePtr MovieClip::getFrameTexture(int index) const {
    if (index < 0 || index >= numFrames()) {
        throw RangeError("Invalid frame id", 2006);
    }
    return _frames[std::size_t(index)].texture;
}

double MovieClip::getFrameDuration(int index) const {
    if (index < 0 || index >= numFrames()) {
        throw RangeError("Invalid frame id", 2006);
    }
    return _frames[std::size_t(index)].duration;
}

void MovieClip::setFrameDuration(int index, double seconds) {
    if (index < 0 || index >= numFrames()) {
        throw RangeError("Invalid frame id", 2006);
    }
    _frames[std::size_t(index)].duration = seconds;
}

void MovieClip::setFps(double fps) {
    if (!(fps > 0)) {
        throw ArgumentError("Invalid fps: " + std::to_string(fps), 2007);
    }
    // Keep the position within the current frame.
    double start = 0;
    for (int i = 0; i < _current; ++i) {
        start += _frames[std::size_t(i)].duration;
    }
    double into = _time - start;
    _fps = fps;
    for (auto& f : _frames) {
        f.duration = 1.0 / fps;
    }
    // The time already spent in the frame is kept, up to the new frame length. Going from 10 to 20
    // fps in frame 2 at 0.22 s: 0.02 s into the frame, so the clock becomes 0.1 + 0.02 = 0.12 s.
    _time = _current / fps + std::min(into, 1.0 / fps);
}

void MovieClip::setCurrentFrame(int index) {
    if (index < 0 || index >= numFrames()) {
        throw RangeError("Invalid frame id", 2006);
    }
    // The clock is set to the frame's start, the sum of the durations before it, so the next
    // advance plays the frame in full.
    _time = 0;
    for (int i = 0; i < index; ++i) {
        _time += _frames[std::size_t(i)].duration;
    }
    showFrame(index);
}

double MovieClip::totalTime() const {
    double t = 0;
    for (auto& f : _frames) {
        t += f.duration;
    }
    return t;
}

void MovieClip::stop() {
    _playing = false;
    setCurrentFrame(0);
}

void MovieClip::showFrame(int index) {
    _current = index;
    setTexture(_frames[std::size_t(index)].texture);
}

void MovieClip::advanceTime(double seconds) {
    if (!_playing || disposed() || seconds <= 0) {
        return;
    }
    double total = totalTime();
    // With no positive total there is no frame to find, and the fmod below would divide by zero.
    if (total <= 0) {
        return;
    }
    bool completed = false;
    if (!_loop && _time >= total) {
        return;
    }
    _time += seconds;
    if (_time >= total) {
        completed = true;
        if (_loop) {
            // Several rounds in one step collapse into one completion: with a total of 0.25 s, a
            // clock at 0.8 s wraps to 0.05 s.
            _time = std::fmod(_time, total);
        } else {
            _time = total;
            _playing = false;
        }
    }
    // The last frame is the answer when the clock stands exactly at the end, where the search
    // below is skipped.
    int frame = numFrames() - 1;
    if (_time < total) {
        double acc = 0;
        for (int i = 0; i < numFrames(); ++i) {
            acc += _frames[std::size_t(i)].duration;
            if (_time < acc) {
                frame = i;
                break;
            }
        }
    }
    if (frame != _current) {
        showFrame(frame);
    }
    if (completed) {
        // A listener may dispose the clip or drop the last reference to it.
        auto keep = sharedFromThis();
        onComplete.dispatch();
        // The level's effects listen on onComplete: no event is built for a clip nobody asked.
        if (!disposed() && hasEventListener(Event::COMPLETE)) {
            dispatchEventWith(Event::COMPLETE);
        }
    }
}

void MovieClip::dispose() {
    onComplete.removeAll();
    Image::dispose();
}

} // namespace platform

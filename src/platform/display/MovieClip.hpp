#pragma once

#include "platform/display/Image.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/IAnimatable.hpp"

#include <string>
#include <vector>

namespace platform {

class TextureAtlas;

// An image that steps through frames at a frame rate when a juggler advances it.
//
// Playing past the last frame: a looping clip starts over, one that does not loop stops on its last
// frame. Either way `onComplete` fires and a "complete" event is dispatched, once per advance.
class MovieClip : public Image, public IAnimatable {
public:
    // ArgumentError when there are no frames or the rate is not positive.
    MovieClip(std::vector<TexturePtr> frames, double fps = 12.0);
    // The atlas textures whose names start with `prefix`, in name order. ArgumentError when none.
    static std::shared_ptr<MovieClip> fromAtlas(const TextureAtlas& atlas, const std::string& prefix,
                                                double fps = 12.0);

    int numFrames() const { return int(_frames.size()); }
    void addFrame(TexturePtr texture, double duration = -1.0);
    void addFrameAt(int index, TexturePtr texture, double duration = -1.0);
    void removeFrameAt(int index);
    TexturePtr getFrameTexture(int index) const;
    double getFrameDuration(int index) const;
    void setFrameDuration(int index, double seconds);

    // Setting the rate gives every frame the duration 1 / fps.
    double fps() const { return _fps; }
    void setFps(double fps);
    bool loop() const { return _loop; }
    void setLoop(bool l) { _loop = l; }
    int currentFrame() const { return _current; }
    void setCurrentFrame(int index);
    double currentTime() const { return _time; }
    double totalTime() const;
    bool isPlaying() const { return _playing; }
    // True when a clip that does not loop has reached its end.
    bool isComplete() const { return !_loop && _time >= totalTime(); }

    void play() { _playing = true; }
    void pause() { _playing = false; }
    // Pauses and goes back to the first frame.
    void stop();

    void advanceTime(double seconds) override;
    void dispose() override;

    Signal<> onComplete;

private:
    struct Frame {
        TexturePtr texture;
        double duration;
    };
    void showFrame(int index);

    std::vector<Frame> _frames;
    double _fps;
    double _time = 0.0;
    int _current = 0;
    bool _loop = true;
    bool _playing = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

} // namespace platform

#pragma once

#include "platform/display/Renderer.hpp"

#include <cstdint>
#include <vector>

namespace platform {

// A renderer that only records what it is asked to draw (for tests and headless runs).
class NullRenderer : public Renderer {
public:
    struct DrawCall {
        std::uint64_t target = 0;  // 0: the screen, else the render texture's data id
        std::uint64_t texture = 0; // 0: untextured, else the texture data id
        const TextureData* textureData = nullptr;
        BlendMode blend = BlendMode::Normal;
        bool smoothing = true;
        std::optional<PixelRect> clip;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        std::size_t quadCount() const { return indices.size() / 6; }
    };
    struct Clear {
        std::uint64_t target = 0;
        std::uint32_t argb = 0;
    };

    explicit NullRenderer(int outputWidth = 720, int outputHeight = 480);

    const std::vector<DrawCall>& calls() const { return _calls; }
    const std::vector<Clear>& clears() const { return _clears; }
    // Every target the renderer was pointed at, in order (0: the screen).
    const std::vector<std::uint64_t>& bindings() const { return _bindings; }
    void clearRecord();
    void setOutputSize(int w, int h) {
        _w = w;
        _h = h;
    }

    using Renderer::readPixels;
    Bitmap readPixels() override { return Bitmap(_w, _h); }

protected:
    void submit(const Batch& batch) override;
    void outputSize(int& w, int& h) override {
        w = _w;
        h = _h;
    }
    void bindTarget(RenderTexture* target) override;
    void clearCurrent(std::uint32_t argb) override;
    Bitmap readTargetPixels(RenderTexture& target) override;

private:
    int _w;
    int _h;
    std::uint64_t _target = 0;
    std::vector<DrawCall> _calls;
    std::vector<Clear> _clears;
    std::vector<std::uint64_t> _bindings;
};

} // namespace platform

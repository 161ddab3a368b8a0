#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Texture.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/IAnimatable.hpp"
#include "veske/particles/Particle.hpp"

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace veske {

// A display object that draws up to 8192 textured quads, the particles, in one draw call. It keeps
// one record per slot, ages the live ones (the first numParticles slots), gives birth at a fixed
// rate while emitting and recycles the dead by swapping them with the last live one; each step
// writes four corners per live particle into its vertex array (x, y, colour with alpha, u, v), and
// render hands them to the renderer as triangles (4i, 4i+1, 4i+2) and (4i+1, 4i+3, 4i+2). Whoever
// registers it with an animation clock advances it (advanceTime, seconds). Its bounds are empty,
// so layout and hit tests ignore it. The default blending is additive ("sourceAlpha", "one").
class ParticleSystemExt : public platform::DisplayObject, public platform::IAnimatable {
public:
    static constexpr int MAX_CAPACITY = 8192;
    static constexpr double ENDLESS = std::numeric_limits<double>::max();

    // ArgumentError "texture must not be null" without a texture.
    ParticleSystemExt(platform::TexturePtr texture, double emissionRate, int initialCapacity = 128,
                      int maxCapacity = MAX_CAPACITY);
    ~ParticleSystemExt() override;

    // Emits for `duration` seconds (for ever by default); a system whose rate is 0 stays silent.
    virtual void start(double duration = ENDLESS);
    virtual void stop(bool clearParticles = false);
    // Every particle vanishes at once (no "complete").
    void clear();
    // Fills the system as if it had been running: count particles, each aged a random part of its life.
    void populate(int count);

    void advanceTime(double passedTime) override;
    void render(platform::Renderer& renderer) override;
    platform::DisplayObject* hitTest(const platform::Point&) override { return nullptr; }
    void dispose() override;

    bool isEmitting() const { return mEmissionTime > 0 && mEmissionRate > 0; }
    int capacity() const { return static_cast<int>(mParticles.size()); }
    int numParticles() const { return mNumParticles; }
    const Particle& particleAt(int slot) const { return mParticles.at(static_cast<std::size_t>(slot)); }
    // Four vertices per slot; the first 4 x numParticles describe the live particles as they are
    // when this is called (read it again after an advance).
    const std::vector<platform::Vertex>& vertexData() const {
        updateGeometry();
        return mVertexData;
    }
    const std::vector<int>& indexData() const { return mIndices; }

    int maxCapacity() const { return mMaxCapacity; }
    void setMaxCapacity(int value);
    double emissionRate() const { return mEmissionRate; }
    void setEmissionRate(double rate) { mEmissionRate = rate; }
    double emissionTime() const { return mEmissionTime; }
    double emitterX() const { return mEmitterX; }
    void setEmitterX(double v) { mEmitterX = v; }
    double emitterY() const { return mEmitterY; }
    void setEmitterY(double v) { mEmitterY = v; }
    const std::string& blendFactorSource() const { return mBlendFactorSource; }
    void setBlendFactorSource(const std::string& factor);
    const std::string& blendFactorDestination() const { return mBlendFactorDestination; }
    void setBlendFactorDestination(const std::string& factor);
    const platform::TexturePtr& texture() const { return mTexture; }
    // Keeps the texture coordinates written so far.
    void setTexture(platform::TexturePtr texture);
    // "bilinear" (the default), "trilinear" or "none".
    const std::string& smoothing() const { return mSmoothing; }
    void setSmoothing(const std::string& mode) { mSmoothing = mode; }

    // Uniform in [0, 1); the system's random source unless replaced.
    std::function<double()> random;
    // Fired with the "complete" event: the last particle died after the emission ended.
    platform::Signal<> onComplete;

protected:
    virtual Particle createParticle() { return Particle(); }
    virtual void initParticle(Particle& particle);
    virtual void advanceParticle(Particle& particle, double passedTime);
    void raiseCapacity(int byAmount);

    // The three parts of a step, for subclasses that replace advanceTime.
    void ageParticles(double passedTime);
    // The same with the advance given: a subclass passes its own, called without a virtual call
    // for every particle of every frame.
    template <class Advance>
    void ageParticlesWith(double passedTime, const Advance& advance);
    // The vertices follow the particles only when they are read (drawn or asked for): a system that
    // is not drawn, as in a simulated match, writes none.
    void markGeometryDirty() { mGeometryDirty = true; }
    void updateGeometry() const;
    // One birth into the first free slot (the capacity doubles when full); false at the maximum.
    // The new particle is aged by `age` and counted when its life span is above 0.
    bool giveBirth(double age);
    void countDownEmission(double passedTime);

    std::vector<Particle> mParticles;
    mutable std::vector<platform::Vertex> mVertexData;
    mutable bool mGeometryDirty = false;
    std::vector<int> mIndices;
    platform::TexturePtr mTexture;
    int mNumParticles = 0;
    int mMaxCapacity;
    double mFrameTime = 0;
    double mEmissionRate;
    double mEmissionTime = 0;
    double mEmitterX = 0;
    double mEmitterY = 0;
    std::string mBlendFactorSource = "sourceAlpha";
    std::string mBlendFactorDestination = "one";
    std::string mSmoothing = "bilinear";

private:
    void applyBlendFactors();
    void complete();
};

template <class Advance>
void ParticleSystemExt::ageParticlesWith(double passedTime, const Advance& advance) {
    int i = 0;
    while (i < mNumParticles) {
        Particle& p = mParticles[static_cast<std::size_t>(i)];
        if (p.currentTime < p.totalTime) {
            advance(p, passedTime);
            ++i;
            continue;
        }
        if (i != mNumParticles - 1) {
            std::swap(mParticles[static_cast<std::size_t>(i)],
                      mParticles[static_cast<std::size_t>(mNumParticles - 1)]);
        }
        --mNumParticles;
        if (mNumParticles == 0 && mEmissionTime == 0) {
            complete();
        }
    }
}

} // namespace veske

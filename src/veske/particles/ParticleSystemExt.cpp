/*
 * Keeps a pool of particle records and turns the live ones into textured quads. A step ages the
 * live slots first, then bears new particles into the slots right after them and marks the
 * geometry stale; the corners are worked out later, when render or vertexData asks for them.
 * Vertices and indices grow together with the pool, four and six per slot, so a swap of two
 * particles moves no index. Subclasses change the motion through initParticle and advanceParticle.
 */
#include "veske/particles/ParticleSystemExt.hpp"

#include "baseutils/utils/Utils.hpp"
#include "platform/display/Event.hpp"
#include "platform/error/Error.hpp"

#include <algorithm>
#include <cmath>

namespace veske {

ParticleSystemExt::ParticleSystemExt(platform::TexturePtr texture, double emissionRate, int initialCapacity,
                                     int maxCapacity)
    : random([] { return baseutils::Utils::systemRandom(); }), mTexture(std::move(texture)),
      mMaxCapacity(std::min(MAX_CAPACITY, maxCapacity)), mEmissionRate(emissionRate) {
    if (!mTexture) {
        throw platform::ArgumentError("texture must not be null");
    }
    applyBlendFactors();
    // At least one slot is asked for because giveBirth grows the pool by doubling, and doubling 0
    // would stay 0. Virtual calls made during construction stay in this class, so these first
    // slots come from its own createParticle, not from an override.
    raiseCapacity(std::max(1, initialCapacity));
}

ParticleSystemExt::~ParticleSystemExt() = default;

// Lowering the limit removes nothing: slots and live particles above it stay, and only further
// births and growth are refused.
void ParticleSystemExt::setMaxCapacity(int value) {
    mMaxCapacity = std::min(MAX_CAPACITY, value);
}

void ParticleSystemExt::setBlendFactorSource(const std::string& factor) {
    mBlendFactorSource = factor;
    applyBlendFactors();
}

void ParticleSystemExt::setBlendFactorDestination(const std::string& factor) {
    mBlendFactorDestination = factor;
    applyBlendFactors();
}

void ParticleSystemExt::applyBlendFactors() {
    // The renderer blends by mode, not by factor pair: the pairs the display knows map onto its modes.
    const auto& s = mBlendFactorSource;
    const auto& d = mBlendFactorDestination;
    // A destination of "one" decides alone, whatever the source, so the default pair gives Add.
    // Pairs not named here fall through to Normal.
    if (d == "one") {
        setBlendMode(platform::BlendMode::Add);
    } else if (s == "destinationColor" && d == "zero") {
        setBlendMode(platform::BlendMode::Multiply);
    } else if (s == "one" && d == "zero") {
        setBlendMode(platform::BlendMode::None);
    } else {
        setBlendMode(platform::BlendMode::Normal);
    }
}

// Null is ignored, so the texture checked by the constructor stays in place for updateGeometry and
// render.
void ParticleSystemExt::setTexture(platform::TexturePtr texture) {
    if (texture) {
        mTexture = std::move(texture);
    }
}

// Growth is cut at the limit: with 5000 slots and a limit of 8192, asking for 5000 more adds 3192.
// References into the pool do not survive this call, so callers take theirs afterwards.
void ParticleSystemExt::raiseCapacity(int byAmount) {
    const int oldCapacity = capacity();
    const int newCapacity = std::min(mMaxCapacity, oldCapacity + byAmount);
    if (newCapacity <= oldCapacity) {
        return;
    }
    // Texture coordinates over the texture's region; the renderer maps 0..1 into the region.
    static constexpr float U[4] = {0, 1, 0, 1};
    static constexpr float V[4] = {0, 0, 1, 1};
    mParticles.reserve(static_cast<std::size_t>(newCapacity));
    mVertexData.reserve(static_cast<std::size_t>(newCapacity) * 4);
    mIndices.reserve(static_cast<std::size_t>(newCapacity) * 6);
    for (int i = oldCapacity; i < newCapacity; ++i) {
        mParticles.push_back(createParticle());
        for (int k = 0; k < 4; ++k) {
            platform::Vertex v;
            v.u = U[k];
            v.v = V[k];
            mVertexData.push_back(v);
        }
        // Corners run top left, top right, bottom left, bottom right, and the two triangles share
        // the diagonal between corners 1 and 2. Slot 2 has b = 8 and gets 8, 9, 10 and 9, 11, 10.
        const int b = i * 4;
        for (int idx : {b, b + 1, b + 2, b + 1, b + 3, b + 2}) {
            mIndices.push_back(idx);
        }
    }
}

// A second call replaces the remaining time instead of adding to it.
void ParticleSystemExt::start(double duration) {
    if (mEmissionRate != 0) {
        mEmissionTime = duration;
    }
}

void ParticleSystemExt::stop(bool clearParticles) {
    mEmissionTime = 0;
    if (clearParticles) {
        clear();
    }
}

void ParticleSystemExt::clear() {
    mNumParticles = 0;
}

void ParticleSystemExt::populate(int count) {
    // With 8000 live and a limit of 8192, a request for 500 becomes 192.
    count = std::min(count, mMaxCapacity - mNumParticles);
    if (count <= 0) {
        return;
    }
    if (mNumParticles + count > capacity()) {
        raiseCapacity(mNumParticles + count - capacity());
    }
    for (int i = 0; i < count; ++i) {
        Particle& p = mParticles[static_cast<std::size_t>(mNumParticles + i)];
        initParticle(p);
        advanceParticle(p, random() * p.totalTime);
    }
    mNumParticles += count;
    markGeometryDirty();
}

void ParticleSystemExt::initParticle(Particle& p) {
    p.x = mEmitterX;
    p.y = mEmitterY;
    p.currentTime = 0;
    p.totalTime = 1;
    p.color = static_cast<std::uint32_t>(random() * 0xFFFFFF);
}

void ParticleSystemExt::advanceParticle(Particle& p, double passedTime) {
    p.y += passedTime * 250;
    // Alpha and scale come from the age before this step is added: at age 0.25 of 1, a step of 0.1
    // gives alpha 0.75 and scale 0.25, and the age becomes 0.35.
    p.alpha = 1.0 - p.currentTime / p.totalTime;
    p.scale = 1.0 - p.alpha;
    p.currentTime += passedTime;
}

void ParticleSystemExt::complete() {
    onComplete.dispatch();
    // A listener of the signal may have disposed of the system, so the event goes out only if it
    // is still alive.
    if (!disposed()) {
        dispatchEventWith(platform::Event::COMPLETE);
    }
}

void ParticleSystemExt::ageParticles(double passedTime) {
    ageParticlesWith(passedTime, [this](Particle& p, double t) { advanceParticle(p, t); });
}

bool ParticleSystemExt::giveBirth(double age) {
    if (mNumParticles >= mMaxCapacity) {
        return false;
    }
    if (mNumParticles == capacity()) {
        raiseCapacity(capacity());
    }
    Particle& p = mParticles[static_cast<std::size_t>(mNumParticles)];
    initParticle(p);
    // A particle with no life span is not counted, so the next birth overwrites its slot; the
    // result is still true, since there was room.
    if (p.totalTime > 0) {
        advanceParticle(p, age);
        ++mNumParticles;
    }
    return true;
}

void ParticleSystemExt::countDownEmission(double passedTime) {
    if (mEmissionTime != ENDLESS) {
        mEmissionTime -= passedTime;
        // Frame times of 1/60 s do not add up to whole seconds exactly.
        if (mEmissionTime < 1e-9) {
            mEmissionTime = 0;
        }
    }
}

void ParticleSystemExt::advanceTime(double passedTime) {
    // Ageing comes before the births, as giveBirth already ages each newborn by the time since it
    // was due.
    ageParticles(passedTime);
    if (mEmissionTime > 0 && mEmissionRate > 0) {
        const double step = 1.0 / mEmissionRate;
        mFrameTime += passedTime;
        // At 10 births a second the step is 0.1; from 0, a frame of 0.25 bears particles aged
        // 0.25, 0.15 and 0.05 and leaves -0.05, so the next is due 0.05 seconds later.
        while (mFrameTime > 0) {
            giveBirth(mFrameTime);
            mFrameTime -= step;
        }
        countDownEmission(passedTime);
    }
    markGeometryDirty();
}

void ParticleSystemExt::updateGeometry() const {
    if (!mGeometryDirty) {
        return;
    }
    mGeometryDirty = false;
    const double tw = mTexture->width();
    const double th = mTexture->height();
    for (int i = 0; i < mNumParticles; ++i) {
        const Particle& p = mParticles[static_cast<std::size_t>(i)];
        const double hw = tw * p.scale / 2;
        const double hh = th * p.scale / 2;
        // An age past the life span makes the base class's alpha negative, hence the clamp before
        // packing; 0.5 becomes 128 in the top byte.
        const double a = std::clamp(p.alpha, 0.0, 1.0);
        const std::uint32_t color =
            (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (p.color & 0xFFFFFF);
        platform::Vertex* v = &mVertexData[static_cast<std::size_t>(i) * 4];
        double x[4], y[4];
        // Turns the corner offsets about the particle's centre; at rotation 0 the plain branch
        // gives the same corners without sine and cosine.
        if (p.rotation != 0) {
            const double c = std::cos(p.rotation);
            const double s = std::sin(p.rotation);
            x[0] = p.x - c * hw + s * hh;
            y[0] = p.y - s * hw - c * hh;
            x[1] = p.x + c * hw + s * hh;
            y[1] = p.y + s * hw - c * hh;
            x[2] = p.x - c * hw - s * hh;
            y[2] = p.y - s * hw + c * hh;
            x[3] = p.x + c * hw - s * hh;
            y[3] = p.y + s * hw + c * hh;
        } else {
            x[0] = x[2] = p.x - hw;
            x[1] = x[3] = p.x + hw;
            y[0] = y[1] = p.y - hh;
            y[2] = y[3] = p.y + hh;
        }
        for (int k = 0; k < 4; ++k) {
            v[k].x = static_cast<float>(x[k]);
            v[k].y = static_cast<float>(y[k]);
            v[k].color = color;
        }
    }
}

void ParticleSystemExt::render(platform::Renderer& renderer) {
    if (mNumParticles == 0 || mTexture->disposed()) {
        return;
    }
    updateGeometry();
    // Drawn in its place in the display order: whatever is batched so far goes first.
    renderer.finishBatch();
    // Only the live part of the arrays goes out: 3 particles send 12 vertices and 18 indices,
    // however large the pool.
    renderer.drawTriangles(mTexture.get(), mVertexData.data(), static_cast<std::size_t>(mNumParticles) * 4,
                           mIndices.data(), static_cast<std::size_t>(mNumParticles) * 6,
                           mSmoothing != "none");
    renderer.finishBatch();
}

void ParticleSystemExt::dispose() {
    if (disposed()) {
        return;
    }
    onComplete.removeAll();
    mNumParticles = 0;
    platform::DisplayObject::dispose();
}

} // namespace veske

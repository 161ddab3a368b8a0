/*
 * Bears particles at the positions of a rotating list of emitters and moves them by rates fixed at
 * birth. For each birth advanceTime picks an emitter, leaves its position in _birthPlace and calls
 * giveBirth, which comes back here through initParticle and advanceParticle. Being advanced
 * depends on a clock: start registers the system and stop takes it off, both through
 * sharedFromThis, so the object has to be owned by a shared pointer by then.
 */
#include "veske/particles/SimpleParticleSystem.hpp"

#include "platform/app/App.hpp"
#include "platform/state/RunState.hpp"

#include <algorithm>
#include <cmath>

namespace veske {

// The value lives in the current run state, not in a static. Each system copies it when
// constructed, so a later change reaches only systems built afterwards.
GraphicSettingsSource& SimpleParticleSystem::defaultGraphicSettings() {
    struct Block {
        GraphicSettingsSource value;
    };
    return platform::RunState::current().get<Block>().value;
}

SimpleParticleSystem::SimpleParticleSystem(platform::TexturePtr texture, double emissionRate,
                                           int initialCapacity, int maxCapacity)
    : ParticleSystemExt(std::move(texture), emissionRate, initialCapacity, maxCapacity),
      _graphics(defaultGraphicSettings()) {}

SimpleParticleSystem::~SimpleParticleSystem() {
    // The listener captures this, so it must not outlive the system.
    _graphicsConnection.disconnect();
}

bool SimpleParticleSystem::addEmitter(const PositionHandle& emitter) {
    if (!emitter.given() || !emitter.position()) {
        return false;
    }
    _emitters.push_back(emitter);
    return true;
}

// Removes the first match only: an emitter added twice keeps one of its two turns.
void SimpleParticleSystem::removeEmitter(const PositionHandle& emitter) {
    auto it = std::find_if(_emitters.begin(), _emitters.end(),
                           [&](const PositionHandle& e) { return e.sameAs(emitter); });
    if (it != _emitters.end()) {
        _emitters.erase(it);
    }
}

// The cursor moves before it reads, so from its initial 0 the emitters A, B, C are used as B, C,
// A. The pointer refers into the list and is good only until the list changes.
const PositionHandle* SimpleParticleSystem::nextEmitter() {
    while (!_emitters.empty()) {
        ++currentIndex;
        if (currentIndex >= static_cast<int>(_emitters.size())) {
            currentIndex = 0;
        }
        const PositionHandle& e = _emitters[static_cast<std::size_t>(currentIndex)];
        if (e.position()) {
            return &e;
        }
        // An emitter that no longer exists leaves the list; the cursor goes on from its place.
        _emitters.erase(_emitters.begin() + currentIndex);
        --currentIndex;
    }
    return nullptr;
}

// With value 5, variance 2 and a random 0.75 the result is 6. Without variance no random number is
// drawn, so changing a variance to or from 0 shifts the draws that follow.
double SimpleParticleSystem::vary(double value, double variance) {
    return variance == 0 ? value : value + variance * (2 * random() - 1);
}

void SimpleParticleSystem::initParticle(Particle& p) {
    const double life = vary(mLifespan, mLifespanVariance);
    p.currentTime = 0;
    p.totalTime = life > 0 ? life : 0;
    // The rates below divide by life, so a span of 0 or less ends here, and giveBirth then leaves
    // the particle uncounted.
    if (life <= 0) {
        return;
    }
    // Outside advanceTime's births, as in populate, no birth place is set and the emitter
    // coordinates serve instead.
    const platform::Point at = _birthPlace.value_or(platform::Point{mEmitterX, mEmitterY});
    p.x = at.x;
    p.y = at.y;
    const double angle = vary(mEmitAngle, mEmitAngleVariance);
    const double speed = vary(mSpeed, mSpeedVariance);
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    // Both ends are floored at 0.1 after the variance. A scale going from 1 to 0.5 over 2 seconds
    // changes by -0.25 a second.
    const double startScale = std::max(0.1, vary(mStartScale, mStartScaleVariance));
    const double endScale = std::max(0.1, vary(mEndSize, mEndSizeVariance));
    p.scale = startScale;
    p.scaleDelta = (endScale - startScale) / life;
    const double startRotation = vary(mStartRotation, mStartRotationVariance);
    const double endRotation = vary(mEndRotation, mEndRotationVariance);
    p.rotation = startRotation;
    p.rotationDelta = (endRotation - startRotation) / life;
    p.alpha = mStartAlpha;
    p.alphaDelta = (mEndAlpha - mStartAlpha) / life;
}

void SimpleParticleSystem::advanceParticle(Particle& p, double passedTime) {
    // The step is cut at the end of life so that the ramps do not overshoot: at age 0.95 of 1, a
    // step of 0.1 counts as 0.05.
    const double dt = std::min(passedTime, p.totalTime - p.currentTime);
    p.currentTime += dt;
    // Velocity changes before position: from rest, gravity 100 over 0.1 seconds gives speed 10 and
    // a move of 1.
    p.velocityX += mGravityX * dt;
    p.velocityY += mGravityY * dt;
    p.x += p.velocityX * dt;
    p.y += p.velocityY * dt;
    p.scale += p.scaleDelta * dt;
    p.rotation += p.rotationDelta * dt;
    p.alpha += p.alphaDelta * dt;
}

void SimpleParticleSystem::advanceTime(double passedTime) {
    if (_paused) {
        return;
    }
    ageParticlesWith(passedTime, [this](Particle& p, double t) { advanceParticle(p, t); });
    if (mEmissionTime > 0) {
        if (_enabled && mEmissionRate > 0) {
            const double step = 1.0 / mEmissionRate;
            mFrameTime += passedTime;
            while (mFrameTime > 0) {
                // The emitter is asked for only when there is room, so a full system uses up no
                // turns. The birth time is spent either way.
                if (mNumParticles < mMaxCapacity) {
                    if (const PositionHandle* emitter = nextEmitter()) {
                        _birthPlace = emitter->position();
                        giveBirth(mFrameTime);
                        _birthPlace.reset();
                    }
                }
                mFrameTime -= step;
            }
        }
        // Runs with the gate closed too, so a timed emission ends on schedule even if nothing was
        // born.
        countDownEmission(passedTime);
    }
    if (mNumParticles > 0) {
        markGeometryDirty();
    }
}

void SimpleParticleSystem::setGraphicSettingsRequirements(
    std::optional<std::vector<std::string>> supportedSettings, std::optional<GraphicSettingsSource> source) {
    if (source) {
        _graphics = std::move(*source);
    }
    _supportedSettings = std::move(supportedSettings);
    // The old listener goes before a new one is added, so repeated calls leave one at most.
    _graphicsConnection.disconnect();
    if (!_supportedSettings) {
        _enabled = true;
        return;
    }
    if (_graphics.changed != nullptr) {
        _graphicsConnection =
            _graphics.changed->add([this](const std::string&) { checkGraphicSettingsRequirements(); });
    }
    checkGraphicSettingsRequirements();
}

void SimpleParticleSystem::checkGraphicSettingsRequirements() {
    // Without a list or a source the gate is open; an empty list matches no preset and closes it.
    if (!_supportedSettings || !_graphics) {
        _enabled = true;
        return;
    }
    const std::string preset = _graphics.preset();
    _enabled = std::find(_supportedSettings->begin(), _supportedSettings->end(), preset) !=
               _supportedSettings->end();
}

// Moves an existing registration to the new clock; a system not yet started only remembers it for
// start. Null brings back the app's clock.
void SimpleParticleSystem::setAnimationClock(std::shared_ptr<platform::Juggler> juggler) {
    const bool wasRegistered = _registeredWith != nullptr;
    if (wasRegistered) {
        _registeredWith->remove(std::dynamic_pointer_cast<platform::IAnimatable>(sharedFromThis()));
        _registeredWith = nullptr;
    }
    _clock = juggler;
    _hasClock = juggler != nullptr;
    if (wasRegistered) {
        if (platform::Juggler* j = clock()) {
            j->add(std::dynamic_pointer_cast<platform::IAnimatable>(sharedFromThis()));
            _registeredWith = j;
        }
    }
}

platform::Juggler* SimpleParticleSystem::clock() const {
    // A clock that was set but has since expired gives null here, not the app's clock.
    if (_hasClock) {
        return _clock.lock().get();
    }
    auto* app = platform::App::current();
    return app ? &app->juggler() : nullptr;
}

void SimpleParticleSystem::start(double duration) {
    auto self = std::dynamic_pointer_cast<platform::IAnimatable>(sharedFromThis());
    // Registers once only, so a repeated start just resets the emission time. A timed emission
    // that runs out stays registered, which lets the last particles finish.
    if (self && _registeredWith == nullptr) {
        if (platform::Juggler* j = clock()) {
            j->add(self);
            _registeredWith = j;
        }
    }
    ParticleSystemExt::start(duration);
}

// Particles kept alive by a stop without clearing are no longer aged by the clock until start
// registers the system again.
void SimpleParticleSystem::stop(bool clearParticles) {
    if (_registeredWith != nullptr) {
        // The clock may be gone with its level; only a live one is told.
        if (platform::Juggler* j = clock(); j == _registeredWith) {
            j->remove(std::dynamic_pointer_cast<platform::IAnimatable>(sharedFromThis()));
        }
        _registeredWith = nullptr;
    }
    ParticleSystemExt::stop(clearParticles);
}

void SimpleParticleSystem::dispose() {
    if (disposed()) {
        return;
    }
    // Leaving the clock comes first, before the emitters and listeners are dropped.
    stop(true);
    _graphicsConnection.disconnect();
    _emitters.clear();
    ParticleSystemExt::dispose();
}

} // namespace veske

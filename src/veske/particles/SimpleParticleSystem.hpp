#pragma once

#include "platform/signals/Connection.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/objects/PositionHandle.hpp"
#include "veske/particles/GraphicSettingsSource.hpp"
#include "veske/particles/ParticleSystemExt.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veske {

// The game's particle system: particles are born where its emitters are at the moment of birth
// (emitters take the births in turn, in the order they were added), fly off at a speed and angle,
// fall under gravity and ramp size, rotation and alpha linearly over their life. Each value v with
// a variance w is drawn from [v - w, v + w). It can be paused (everything freezes) and gated by the
// graphics preset (births stop, live particles go on). While the gate is closed, or while there is
// no emitter, the birth clock runs down without building up a burst.
class SimpleParticleSystem : public ParticleSystemExt {
public:
    SimpleParticleSystem(platform::TexturePtr texture, double emissionRate, int initialCapacity = 128,
                         int maxCapacity = MAX_CAPACITY);
    ~SimpleParticleSystem() override;

    // The preset source every new system uses (the engine installs its own at start-up).
    static void setDefaultGraphicSettings(GraphicSettingsSource source) {
        defaultGraphicSettings() = std::move(source);
    }
    static GraphicSettingsSource& defaultGraphicSettings();

    // False (nothing changes) for an emitter without a position.
    bool addEmitter(const PositionHandle& emitter);
    void removeEmitter(const PositionHandle& emitter);
    int activeEmitters() const { return static_cast<int>(_emitters.size()); }
    const std::vector<PositionHandle>& emitters() const { return _emitters; }

    // The presets under which the system emits; none: any.
    void setGraphicSettingsRequirements(std::optional<std::vector<std::string>> supportedSettings,
                                        std::optional<GraphicSettingsSource> source = std::nullopt);
    const std::optional<std::vector<std::string>>& supportedSettings() const { return _supportedSettings; }
    bool enabled() const { return _enabled; }

    bool paused() const { return _paused; }
    void setPaused(bool v) { _paused = v; }

    // The clock that advances the system once started (its level's, or the app's when not set).
    void setAnimationClock(std::shared_ptr<platform::Juggler> juggler);
    // Registers with the animation clock, then emits.
    void start(double duration = ENDLESS) override;
    // Leaves the animation clock, then stops emitting.
    void stop(bool clearParticles = false) override;
    void advanceTime(double passedTime) override;
    void dispose() override;

    double speed() const { return mSpeed; }
    void setSpeed(double v) { mSpeed = v; }
    double speedVariance() const { return mSpeedVariance; }
    void setSpeedVariance(double v) { mSpeedVariance = v; }
    double gravityX() const { return mGravityX; }
    void setGravityX(double v) { mGravityX = v; }
    double gravityY() const { return mGravityY; }
    void setGravityY(double v) { mGravityY = v; }
    double lifespan() const { return mLifespan; }
    void setLifespan(double v) { mLifespan = std::max(0.01, v); }
    double lifespanVariance() const { return mLifespanVariance; }
    void setLifespanVariance(double v) { mLifespanVariance = v; }
    double startScale() const { return mStartScale; }
    void setStartScale(double v) { mStartScale = v; }
    double startScaleVariance() const { return mStartScaleVariance; }
    void setStartScaleVariance(double v) { mStartScaleVariance = v; }
    double endScale() const { return mEndSize; }
    void setEndScale(double v) { mEndSize = v; }
    double endScaleVariance() const { return mEndSizeVariance; }
    void setEndScaleVariance(double v) { mEndSizeVariance = v; }
    // Radians; 0 points right, growing clockwise on the screen.
    double emitAngle() const { return mEmitAngle; }
    void setEmitAngle(double v) { mEmitAngle = v; }
    double emitAngleVariance() const { return mEmitAngleVariance; }
    void setEmitAngleVariance(double v) { mEmitAngleVariance = v; }
    double startRotation() const { return mStartRotation; }
    void setStartRotation(double v) { mStartRotation = v; }
    double startRotationVariance() const { return mStartRotationVariance; }
    void setStartRotationVariance(double v) { mStartRotationVariance = v; }
    double endRotation() const { return mEndRotation; }
    void setEndRotation(double v) { mEndRotation = v; }
    double endRotationVariance() const { return mEndRotationVariance; }
    void setEndRotationVariance(double v) { mEndRotationVariance = v; }
    double startAlpha() const { return mStartAlpha; }
    void setStartAlpha(double v) { mStartAlpha = v; }
    double endAlpha() const { return mEndAlpha; }
    void setEndAlpha(double v) { mEndAlpha = v; }

protected:
    void initParticle(Particle& particle) override;
    void advanceParticle(Particle& particle, double passedTime) final;

private:
    double vary(double value, double variance);
    // The emitter of the next birth, or nullptr when none is left.
    const PositionHandle* nextEmitter();
    void checkGraphicSettingsRequirements();
    platform::Juggler* clock() const;

    std::vector<PositionHandle> _emitters;
    int currentIndex = 0;
    std::optional<platform::Point> _birthPlace;
    double mSpeed = 0, mSpeedVariance = 0;
    double mGravityX = 0, mGravityY = 0;
    double mLifespan = 1, mLifespanVariance = 0;
    double mStartScale = 1, mStartScaleVariance = 0;
    double mEndSize = 1, mEndSizeVariance = 0;
    double mEmitAngle = 0, mEmitAngleVariance = 0;
    double mStartRotation = 0, mStartRotationVariance = 0;
    double mEndRotation = 0, mEndRotationVariance = 0;
    double mStartAlpha = 1, mEndAlpha = 0;
    bool _enabled = true;
    bool _paused = false;
    std::optional<std::vector<std::string>> _supportedSettings;
    GraphicSettingsSource _graphics;
    platform::Connection _graphicsConnection;
    std::weak_ptr<platform::Juggler> _clock;
    bool _hasClock = false;
    platform::Juggler* _registeredWith = nullptr;
};

} // namespace veske

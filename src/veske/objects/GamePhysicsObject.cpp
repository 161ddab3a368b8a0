/*
 * Gives physics objects sound and a way to take on a projectile's picture. The playSound and
 * playSoundOnce overloads all end in the one playSound that takes a sound pointer, where a null
 * sound stops quietly, so a lookup by name may fail without harm. The level is held weakly, so the
 * object does not keep it alive.
 */
#include "veske/objects/GamePhysicsObject.hpp"

#include "platform/display/Matrix.hpp"
#include "platform/framework/Engine.hpp"

#include <numbers>

namespace veske {

namespace {
std::shared_ptr<platform::Sound> soundNamed(const std::string& name) {
    auto* engine = platform::Engine::instance();
    return engine ? engine->sound().getSound(name) : nullptr;
}
} // namespace

GamePhysicsObject::GamePhysicsObject(std::string name, const platform::Value& params)
    : PhysicsObject(std::move(name), params) {
    if (auto* engine = platform::Engine::instance()) {
        _stateReference = engine->state();
    }
}

void GamePhysicsObject::weldInProjectile(IProjectile& projectile, bool) {
    platform::DisplayObjectPtr graphic = projectile.getStickyGraphic();
    if (!graphic) {
        return;
    }
    platform::PhysVec2 world = projectile.getPosition();
    // Without a body the offset is a plain subtraction that leaves out this object's rotation: an
    // object at (100, 50) and a projectile at (130, 70) give (30, 20).
    platform::PhysVec2 local =
        body() ? body()->worldToLocal(world)
               : platform::PhysVec2{world.x - static_cast<float>(x()), world.y - static_cast<float>(y())};
    // Both rotations are in degrees and the matrix takes radians: a projectile at 90 on an object
    // at 30 gives 60 degrees, about 1.047.
    const double r = (projectile.getRotation() - rotation()) * std::numbers::pi / 180.0;
    platform::Matrix m = platform::Matrix::rotation(r);
    m.translate(local.x, local.y);
    graphic->setTransformationMatrix(m);
}

void GamePhysicsObject::playSound(const std::shared_ptr<platform::Sound>& sound, float volume) {
    if (!sound) {
        return;
    }
    // A volume other than 1 becomes the sound's own and stays for its later plays, whoever plays them;
    // 1 leaves the sound as it is.
    if (volume != 1.0f) {
        sound->setVolume(volume);
    }
    platform::PlayOptions options;
    if (playSpatialSound) {
        options.x = static_cast<float>(x());
    }
    sound->play(options);
}

void GamePhysicsObject::playSound(const std::string& soundName, float volume) {
    playSound(soundNamed(soundName), volume);
}

// A sound that is already playing is left wholly alone: the new volume is not written into it
// either.
void GamePhysicsObject::playSoundOnce(const std::shared_ptr<platform::Sound>& sound, float volume) {
    if (sound && !sound->isPlaying()) {
        playSound(sound, volume);
    }
}

void GamePhysicsObject::playSoundOnce(const std::string& soundName, float volume) {
    playSoundOnce(soundNamed(soundName), volume);
}

void GamePhysicsObject::destroy() {
    // Dropped before the base is torn down, so stateReference() already gives null while that
    // runs.
    _stateReference.reset();
    PhysicsObject::destroy();
}

} // namespace veske

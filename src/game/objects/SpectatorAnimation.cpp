/*
 * Moves the children of one sprite up and down by table lookup: update reads a phase per picture
 * into a half-sine table and, during a wave, a second index into the wave table. The animate calls
 * only choose the state and switch updates on; update does the moving and itself turns a finished
 * wave into rest. _linkedPhase and mWaveIndices run parallel to the children counted at
 * construction, so child order is wave order. stopAnim switches updates off but keeps the state
 * and the phases.
 */
#include "game/objects/SpectatorAnimation.hpp"

#include "baseutils/utils/Utils.hpp"

#include <cmath>
#include <numbers>

namespace rinkmash {

SpectatorAnimation::SpectatorAnimation(platform::SpritePtr sprite, int maxOffset_)
    : platform::GameObject("spectators"), maxOffset(maxOffset_), spectatorSprite(std::move(sprite)) {
    setVisible(false);
    // Half a sine, so a bob only lifts: 0 at k = 0, 1 at k = 20, nearly 0 again at k = 39.
    for (int k = 0; k < numOfPhases; ++k) {
        _phases.push_back(std::sin(std::numbers::pi * k / numOfPhases));
    }
    const int n = spectatorSprite ? spectatorSprite->numChildren() : 0;
    for (int i = 0; i < n; ++i) {
        _linkedPhase.push_back(static_cast<int>(std::floor(baseutils::Utils::fastRandom() * 39)));
        mWaveIndices.push_back(i + MEXICAN_WAVE_SIZE);
    }
    for (int k = 0; k < MEXICAN_WAVE_SIZE; ++k) {
        mWaveFunction.push_back(std::sin(std::numbers::pi * k / MEXICAN_WAVE_SIZE));
    }
    // After the ten-step hump come n zeros, so the starting index i + 10 leaves every picture at
    // rest.
    mWaveFunction.resize(static_cast<std::size_t>(MEXICAN_WAVE_SIZE + n), 0.0);
}

void SpectatorAnimation::animateCheer() {
    animationState = RANDOM_CHEER;
    setUpdateCallEnabled(true);
}

void SpectatorAnimation::animateIdle() {
    animationState = IDLE;
    setUpdateCallEnabled(true);
}

void SpectatorAnimation::animateMexicanWave() {
    animationState = MEXICAN_WAVE;
    for (std::size_t i = 0; i < mWaveIndices.size(); ++i) {
        mWaveIndices[i] = static_cast<int>(i) + MEXICAN_WAVE_SIZE;
    }
    setUpdateCallEnabled(true);
    remainingMWAnimFrames = MEXICAN_WAVE_SIZE + static_cast<int>(mWaveIndices.size());
    left2Right = baseutils::Utils::fastRandom() < 0.5;
}

void SpectatorAnimation::stopAnim(bool resetPos) {
    if (resetPos && spectatorSprite) {
        for (int i = 0; i < spectatorSprite->numChildren(); ++i) {
            spectatorSprite->getChildAt(i)->setY(0);
        }
    }
    setUpdateCallEnabled(false);
}

void SpectatorAnimation::advance(std::size_t i) {
    if (++_linkedPhase[i] >= numOfPhases) {
        _linkedPhase[i] = 0;
    }
}

void SpectatorAnimation::update(double timeDelta) {
    if (spectatorSprite && animationState) {
        const std::size_t n =
            std::min(_linkedPhase.size(), static_cast<std::size_t>(spectatorSprite->numChildren()));
        const int state = *animationState;
        bool tick = false;
        if (state == MEXICAN_WAVE) {
            // With a rate of 2 the counter goes 0, 2, 1, 0, so the wave steps once in three
            // updates while the bob moves on at each one.
            tick = mWaveUpdateCounter == 0;
            if (--mWaveUpdateCounter < 0) {
                mWaveUpdateCounter = mWaveUpdateRate;
            }
        }
        const int waveLength = static_cast<int>(mWaveFunction.size());
        const auto& children = spectatorSprite->children();
        if (_pictures.size() < n) {
            _pictures.resize(n);
        }
        for (std::size_t i = 0; i < n; ++i) {
            // A cast per picture and frame was the crowd's main cost; the children hardly ever change.
            auto& [owner, picture] = _pictures[i];
            // When neither owner is ordered before the other, both share one control block; the
            // weak_ptr keeps that block alive, so a new child at an old address is still noticed.
            if (owner.owner_before(children[i]) || children[i].owner_before(owner)) {
                owner = children[i];
                picture = dynamic_cast<platform::Image*>(children[i].get());
            }
            if (picture == nullptr) {
                continue;
            }
            const double bob = _phases[static_cast<std::size_t>(_linkedPhase[i])];
            if (state == IDLE) {
                picture->setY(-bob);
            } else if (state == RANDOM_CHEER) {
                picture->setY(-bob * maxOffset);
            } else {
                picture->setY(-bob -
                              mWaveFunction[static_cast<std::size_t>(mWaveIndices[i])] * maxOffset * 1.5);
                if (tick) {
                    int& w = mWaveIndices[i];
                    if (left2Right) {
                        // Counting down, child 0 goes from index 10 to 9 first and the hump
                        // travels to the higher children; counting up, the last child wraps to 0
                        // first and it travels back.
                        if (--w < 0) {
                            w = waveLength - 1;
                        }
                    } else if (++w >= waveLength) {
                        w = 0;
                    }
                }
            }
            advance(i);
        }
        if (state == MEXICAN_WAVE && tick && --remainingMWAnimFrames < 0) {
            animationState = IDLE;
        }
    }
    platform::GameObject::update(timeDelta);
}

void SpectatorAnimation::destroy() {
    spectatorSprite.reset();
    _pictures.clear();
    platform::GameObject::destroy();
}

} // namespace rinkmash

#pragma once

#include <numbers>

namespace platform {

// The physics API speaks pixels and degrees; Box2D runs in metres and radians. One scale joins them.
//
// PIXELS_PER_METRE = 50:
// - Box2D moves a body at most b2_maxTranslation (2 m) per step and silently scales faster velocities
//   down. The fastest kick is about 270 x 2 x 1.7 + 40 = 958 px/s; at the slow-frame step of 0.08 s
//   that is 77 px = 1.5 m per step, so the cap (100 px per step: 1250 px/s at 0.08 s, 2500 px/s at
//   the usual 0.04 s) leaves headroom. The scale must stay above 38 for the kick to fit.
// - Box2D is tuned for moving shapes of 0.1 to 10 m: the puck (26 px) is 0.52 m, a head (r 21.6) 0.43 m,
//   a torso 0.32 x 0.35 m, walls 0.4 m thick, the enlarged puck 1.8 m. A larger scale would push the
//   3 px bar tip and the slop (0.25 px here) towards nothing.
//
// Mass convention: the API is a pixel world. A material's density is per square pixel, so a shape's
// mass is density x its area in px^2; an impulse is that mass x px/s, and an angular impulse is the
// moment of inertia (mass x px^2) x degrees/s. Box2D gets the same density per square metre, so its
// masses are ours / PPM^2 and its impulses ours / PPM^3.
struct PhysicsUnits {
    static constexpr float PIXELS_PER_METRE = 50.0f;

    static constexpr float toMetres(float px) { return px / PIXELS_PER_METRE; }
    static constexpr float toPixels(float metres) { return metres * PIXELS_PER_METRE; }
    static constexpr float toRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
    static constexpr float toDegrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

    static constexpr float massFromBox2D(float kg) { return kg * PIXELS_PER_METRE * PIXELS_PER_METRE; }
    static constexpr float impulseToBox2D(float impulse) {
        return impulse / (PIXELS_PER_METRE * PIXELS_PER_METRE * PIXELS_PER_METRE);
    }
    static constexpr float angularImpulseToBox2D(float impulse) {
        constexpr float ppm2 = PIXELS_PER_METRE * PIXELS_PER_METRE;
        return toRadians(impulse) / (ppm2 * ppm2);
    }
};

} // namespace platform

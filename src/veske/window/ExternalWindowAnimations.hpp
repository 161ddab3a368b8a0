/*
 * Gives the integer codes that choose a window's opening and closing animation; the defaults in
 * ExternalWindow, 3 for in and 11 for out, are two of them.
 */
#pragma once

namespace veske {

// Animation ids of ExternalWindow.animationIn / animationOut.
struct ExternalWindowAnimations {
    static constexpr int NONE = 0;
    static constexpr int CUSTOM = -1;
    static constexpr int IN_SLIDE_AND_ROTATE = 1;
    static constexpr int IN_SLIDE_AND_FADE = 2;
    static constexpr int IN_FADE_AND_ROTATE_3D = 3;
    static constexpr int IN_ROTATE_AROUND_Y_3D = 4;
    static constexpr int OUT_FADE_AND_ROTATE_3D = 10;
    static constexpr int OUT_JUMP_FADE_AND_ROTATE_3D = 11;
};

} // namespace veske

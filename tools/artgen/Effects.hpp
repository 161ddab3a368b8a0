#pragma once

#include "Style.hpp"

namespace artgen {

enum class Effect {
    Ice,
    Slime,
    Jump,
    Bubblegum,
    Speed,
    Strength,
    Gypsum,
    BallShrink,
    BallGrow,
    Reverse,
    Helm,
    GoalShrink,
    GoalGrow,
    Cash,
    Fart
};

// The coloured power-up picture of one effect, drawn in a size x size box at (x, y).
void effectIcon(cairo_t* cr, Effect e, double x, double y, double size);
// A small goal with its net, 28 x 28 points at scale s, top-left at (x, y).
void miniGoal(cairo_t* cr, double x, double y, double s);

} // namespace artgen

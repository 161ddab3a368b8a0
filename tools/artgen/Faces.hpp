#pragma once

#include "Catalog.hpp"
#include "Style.hpp"

#include <functional>
#include <string>

// Parts of the characters' faces, shared by the people and the mascots. A head is drawn around
// its centre at the origin, facing left (the game mirrors a character that faces right), with
// its face in the forward half and its ear at the back.

namespace artgen::faces {

// Radius of the head at scale 1: the match's header circle is 27, the picture a hair larger so
// the head sits on the jersey's shoulders.
constexpr double kR = 27.5;

enum class Eyes { Round, Wide, Narrow, Sleepy, Determined, Smiling };
enum class Mouth { Open, Teeth, Grin, Laugh, Gap, Small, Smirk, Tongue };

struct EyeLook {
    Eyes kind = Eyes::Round;
    Rgb iris = hex(0x5A3A22);
    bool lashes = false;
    double size = 1;
};

// Eye centres, nose and mouth of the standard face; mascots move them around.
struct FaceLayout {
    double nearX = -0.13 * kR, farX = -0.56 * kR, eyeY = 0.02 * kR;
    double eyeRX = 0.185 * kR, eyeRY = 0.225 * kR;
    double noseX = -0.43 * kR, noseY = 0.27 * kR, noseR = 0.12 * kR;
    double mouthX = -0.34 * kR, mouthY = 0.5 * kR, mouthW = 0.48 * kR, mouthH = 0.25 * kR;
};

// One eye: white, iris, pupil and the upper-left highlight; `lid` the skin of the lids.
void eye(cairo_t* cr, double cx, double cy, double rx, double ry, const EyeLook& look, Rgb lid, bool far);
void eyes(cairo_t* cr, const FaceLayout& f, const EyeLook& look, Rgb lid);
// A short brow stroke; tilt > 0 raises its front end.
void brow(cairo_t* cr, double cx, double cy, double len, double tilt, double width, Rgb c);
void brows(cairo_t* cr, const FaceLayout& f, double tilt, double weight, Rgb c);
void buttonNose(cairo_t* cr, double cx, double cy, double r, Rgb skin);
void smile(cairo_t* cr, double cx, double cy, double w, double h, Mouth kind);
void blush(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.38);
void cheeks(cairo_t* cr, const FaceLayout& f);
void ear(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb skin);
// A four-point twinkle, the shine of the gold heads.
void sparkle(cairo_t* cr, double cx, double cy, double r);
// Fills the current path's inside with the top-lit gradient of `base` and outlines it.
void fillShape(cairo_t* cr, Rgb base, double outline = kOutline, bool gloss = true);

// Registers a head drawn around the origin in a frame centred on the head (the game pivots heads
// at the frame's centre), just large enough for what sticks out; 72 x 72 at least.
void addHead(Catalog& c, const std::string& name, std::function<void(cairo_t*)> drawAtOrigin);

void addPeople(Catalog& c);
void addMascots(Catalog& c);

} // namespace artgen::faces

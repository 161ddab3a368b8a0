#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

// One texture: its exact name, its size in points at scale 1 and the function that draws it.
struct Art {
    std::string name;
    double width;
    double height;
    std::function<void(cairo_t*)> draw;
    // Trimming cuts transparent borders; the frame keeps the full size. Off for textures whose
    // box matters pixel for pixel (digits share one cell, nine-slice sources, tiles).
    bool trim = true;
    // Frames of the animations must be on the page named "atlas".
    bool animationFrame = false;
};

class Catalog {
public:
    void add(std::string name, double w, double h, std::function<void(cairo_t*)> draw, bool trim = true);
    void addFrame(std::string name, double w, double h, std::function<void(cairo_t*)> draw);
    const std::vector<Art>& all() const { return arts_; }

private:
    std::vector<Art> arts_;
};

// Families of drawings, each in its own file.
void addButtons(Catalog& c);
void addIcons(Catalog& c);
void addDigits(Catalog& c);
void addRink(Catalog& c);
void addEffects(Catalog& c);
void addAnimations(Catalog& c);
void addTrophies(Catalog& c);
void addShop(Catalog& c);
void addRoster(Catalog& c);
void addFlags(Catalog& c);

} // namespace artgen

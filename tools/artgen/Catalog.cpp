/*
 * Collects drawings in the order they are added, taking over each name and function; animation
 * frames are additionally marked and always trimmed.
 */
#include "Catalog.hpp"

namespace artgen {

void Catalog::add(std::string name, double w, double h, std::function<void(cairo_t*)> draw, bool trim) {
    arts_.push_back(Art{std::move(name), w, h, std::move(draw), trim, false});
}

void Catalog::addFrame(std::string name, double w, double h, std::function<void(cairo_t*)> draw) {
    arts_.push_back(Art{std::move(name), w, h, std::move(draw), true, true});
}

} // namespace artgen

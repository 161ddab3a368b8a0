/*
 * Turns the given points, radius or size into collision shapes when the body is built. A point
 * list goes through convexPieces, which returns an accepted convex outline as it is and cuts other
 * simple outlines into triangles by ear clipping, using the geometry helpers at the top. Outlines
 * that cannot be cut end in an ArgumentError, which createShape lets through to its caller. The
 * size setters warn once a body exists, then store the value regardless.
 */
#include "veske/objects/PhysInvisibleObject.hpp"

#include "platform/error/Error.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace veske {

namespace {

// Positive when o, a, b turn counter-clockwise in y-up terms, zero when they lie on one line:
// (0,0), (1,0), (0,1) gives 1.
double cross(platform::PhysVec2 o, platform::PhysVec2 a, platform::PhysVec2 b) {
    return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

// The shoelace sum, whose sign tells the winding: the unit square (0,0), (1,0), (1,1), (0,1) gives
// 1, and the same corners reversed give -1.
double signedArea(const std::vector<platform::PhysVec2>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& u = p[i];
        const auto& v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a / 2;
}

// True only for a proper crossing, where each segment's ends lie strictly on both sides of the
// other. Any zero product means a touch or a shared line and counts as no crossing.
bool segmentsCross(platform::PhysVec2 a, platform::PhysVec2 b, platform::PhysVec2 c, platform::PhysVec2 d) {
    const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool isSimple(const std::vector<platform::PhysVec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Edge i + 1 shares a corner with edge i, so the comparison starts one further on; the
        // last edge and edge 0 are neighbours too and are skipped below.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;
            }
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) {
                return false;
            }
        }
    }
    return true;
}

// Needs a, b, c in counter-clockwise order, which the caller has already checked through cross.
// Points on the border count as inside, so a corner lying on the cut line also blocks the ear.
bool insideTriangle(platform::PhysVec2 p, platform::PhysVec2 a, platform::PhysVec2 b, platform::PhysVec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Asks the engine's own validation, so the answer follows whatever limits the engine sets on a
// polygon; other kinds of exception pass through.
bool isValidConvex(const std::vector<platform::PhysVec2>& pts) {
    try {
        platform::ShapeDef::polygon(pts).validate();
        return true;
    } catch (const platform::ArgumentError&) {
        return false;
    }
}

} // namespace

PhysInvisibleObject::PhysInvisibleObject(std::string name, const platform::Value& params)
    : PhysicsObject(std::move(name), params) {
    if (!params.has("width")) {
        // Calls the base setter directly, so the warning check in this class is not involved.
        PhysicsObject::setWidth(30);
    }
    if (!params.has("height")) {
        PhysicsObject::setHeight(30);
    }
    if (params.isObject() && params.get("points").isList()) {
        std::vector<platform::PhysVec2> pts;
        for (const auto& p : params.get("points").items()) {
            pts.push_back(
                {static_cast<float>(p.get("x").asNumber()), static_cast<float>(p.get("y").asNumber())});
        }
        points = std::move(pts);
    }
}

std::vector<std::vector<platform::PhysVec2>>
PhysInvisibleObject::convexPieces(const std::vector<platform::PhysVec2>& input) {
    if (isValidConvex(input)) {
        return {input};
    }
    const platform::ArgumentError invalid("Invalid polygon/polyline");
    // Refuses outlines with too few corners, with crossing edges such as a bow tie, or with next
    // to no area, such as points on one line.
    if (input.size() < 3 || !isSimple(input) || std::abs(signedArea(input)) < 1e-6) {
        throw invalid;
    }
    // Ear clipping over a counter-clockwise copy (in y-up terms: positive area).
    std::vector<platform::PhysVec2> ring = input;
    // The corner test and insideTriangle below both rely on positive area; with the other winding,
    // convex corners would be taken for reflex ones.
    if (signedArea(ring) < 0) {
        std::reverse(ring.begin(), ring.end());
    }
    std::vector<std::vector<platform::PhysVec2>> pieces;
    // Each round cuts off one corner, so n corners end as n - 2 triangles: an L shape with six
    // corners gives three here and the last one after the loop.
    while (ring.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const auto& a = ring[(i + ring.size() - 1) % ring.size()];
            const auto& b = ring[i];
            const auto& c = ring[(i + 1) % ring.size()];
            if (cross(a, b, c) <= 0) {
                continue; // a reflex or straight corner
            }
            bool empty = true;
            for (const auto& p : ring) {
                // Corners are compared by value, so another point at the same place as a, b or c
                // does not block the ear.
                if (!(p == a) && !(p == b) && !(p == c) && insideTriangle(p, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) {
                continue;
            }
            // Copied out before the erase, because a, b and c are references into ring and would
            // then refer to shifted elements. The break restarts the scan on the shorter ring.
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // A full pass without an ear would leave the ring unchanged and the loop would never end.
        if (!clipped) {
            throw invalid;
        }
    }
    pieces.push_back(ring);
    // A cut can still leave a triangle that the engine refuses, for instance a very thin one; then
    // the whole outline fails and no partial set is returned.
    for (const auto& p : pieces) {
        if (!isValidConvex(p)) {
            throw invalid;
        }
    }
    return pieces;
}

void PhysInvisibleObject::defineBody() {
    _bodyType = platform::BodyType::Dynamic;
}

void PhysInvisibleObject::createMaterial() {
    _material = platform::Material{};
    _material.elasticity = 0.65f;
    _material.friction = 0.57f; // static friction (1.2) and rolling friction (0) have no match in the engine
    _material.density = 1.0f;
}

void PhysInvisibleObject::createShape() {
    // A single point falls through to the circle or box, while two points already commit to
    // convexPieces and whatever it throws.
    if (points && points->size() > 1) {
        auto pieces = convexPieces(*points);
        if (pieces.size() == 1) {
            addShape(platform::ShapeDef::polygon(pieces.front()).withMaterial(_material));
        } else {
            for (auto& piece : pieces) {
                addShape(platform::ShapeDef::polygon(std::move(piece)));
            }
        }
        return;
    }
    if (radius() != 0) {
        addShape(platform::ShapeDef::circle(static_cast<float>(radius())).withMaterial(_material));
        return;
    }
    addShape(platform::ShapeDef::box(static_cast<float>(width()), static_cast<float>(height()))
                 .withMaterial(_material));
}

// Silent until there is a body, since values set before that still shape it. With `always` set,
// hideParamWarnings is ignored.
void PhysInvisibleObject::warn(const std::string& what, bool always) {
    if (body() == nullptr || (!always && hideParamWarnings)) {
        return;
    }
    std::string text = "Warning: You cannot set " + name() + " " + what +
                       " after it has been created. Please set it in the constructor.";
    if (trace) {
        trace(text);
    } else {
        std::cerr << text << '\n';
    }
}

void PhysInvisibleObject::setWidth(double w) {
    warn("width", false);
    PhysicsObject::setWidth(w);
}

void PhysInvisibleObject::setHeight(double h) {
    warn("height", false);
    PhysicsObject::setHeight(h);
}

void PhysInvisibleObject::setRadius(double r) {
    // The switch silences only the width and height warnings.
    warn("radius", true);
    PhysicsObject::setRadius(r);
}

} // namespace veske

#pragma once

#include "platform/state/RunState.hpp"
#include "veske/physics/PhysicsObject.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veske {

// A physics object without art (the players-only walls). Its shape: a polygon through `points`
// when it has more than one (a concave one is cut into convex pieces), else a circle when the
// radius is set, else a box `width` x `height` (30 x 30 unless given). Width, height and radius
// count only until the body is built; setting them later only stores the value, with a warning.
class PhysInvisibleObject : public PhysicsObject {
public:
    // Accepts "points" (a list of {x, y}) besides the framework's keys.
    explicit PhysInvisibleObject(std::string name, const platform::Value& params = {});

    void setWidth(double w);
    void setHeight(double h);
    void setRadius(double r);

    std::optional<std::vector<platform::PhysVec2>> points;

    // The framework's switch that silences the width and height warnings.
    static constexpr platform::RunValue<bool, struct PhysInvisibleHideWarnings> hideParamWarnings{};
    // Where warnings go (stderr by default).
    static inline std::function<void(const std::string&)> trace;

    // Convex pieces of a simple polygon (the polygon itself when it is convex and small enough);
    // ArgumentError "Invalid polygon/polyline" for anything else.
    static std::vector<std::vector<platform::PhysVec2>>
    convexPieces(const std::vector<platform::PhysVec2>& points);

protected:
    void defineBody() override;
    void createMaterial() override;
    void createShape() override;

private:
    void warn(const std::string& what, bool always);
};

} // namespace veske

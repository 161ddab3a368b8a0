#pragma once

#include "platform/framework/GameObject.hpp"
#include "veske/objects/PositionHandle.hpp"

namespace veske {

// A ground shadow: it keeps the y its creator gave it (the floor line), takes the x of the object
// that casts it and scales with the object's height: base size with the object on the line,
// nothing at y = maxHeight and above, larger below the line. It owns its graphic.
class Shadow : public platform::GameObject {
public:
    Shadow(std::string name, const PositionHandle& object, platform::DisplayObjectPtr graphic,
           int maxHeight = 0);

    // The scale factor (before the base scales) for an object at objectY.
    double scaleFor(double objectY) const;

    const platform::DisplayObjectPtr& graphic() const { return _graphic; }

    void update(double timeDelta) override;
    void destroy() override;

    double baseScaleX = 1;
    double baseScaleY = 1;
    int maxHeight;

private:
    PositionHandle _object;
    platform::DisplayObjectPtr _graphic;
};

} // namespace veske

#pragma once

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/signals/Connection.hpp"

#include <memory>

namespace baseutils {

// The layer drawn above everything else on a stage, where the start-up loading bar and the log
// panel live (the phone runtime draws them on its own display list, over the GPU one). It is the
// stage's topmost child and climbs back on top whenever another child is added to the stage.
class NativeOverlay : public platform::Sprite {
public:
    static constexpr const char* NAME = "__nativeOverlay";

    // The overlay of `stage`, made and put on top at the first call.
    static std::shared_ptr<NativeOverlay> of(const std::shared_ptr<platform::DisplayObjectContainer>& stage);

    void dispose() override;

private:
    platform::ScopedConnection _watch;
};

} // namespace baseutils

#pragma once

#include "platform/display/RenderTexture.hpp"

namespace veske {

// What a screen transition needs of a screen: it draws itself into a texture.
class IRenderForTransition {
public:
    virtual ~IRenderForTransition() = default;
    virtual void renderToTexture(platform::RenderTexture& renderTexture) = 0;
};

} // namespace veske

#pragma once

#include "platform/framework/View.hpp"

namespace veske {

// The view of a level: the art of an object whose staticArt() is true is placed once, when it is
// made, and then left where it is.
class LevelView : public platform::View {
protected:
    void artReady(platform::ArtObject& art) override;
};

} // namespace veske

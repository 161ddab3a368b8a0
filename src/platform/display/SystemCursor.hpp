#pragma once

#include "platform/app/SdlHandles.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

// Shows the stage's cursor with SDL's system cursors (hand over objects that ask for it).
// Needs SDL video; does nothing without it.
class SystemCursor {
public:
    SystemCursor();
    SystemCursor(const SystemCursor&) = delete;
    SystemCursor& operator=(const SystemCursor&) = delete;

    void apply(Stage::Cursor cursor);
    // Follows the stage from now on.
    void follow(Stage& stage);

private:
    SdlCursorPtr _hand;
    SdlCursorPtr _arrow;
    ScopedConnection _connection;
};

} // namespace platform

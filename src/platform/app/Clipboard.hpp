#pragma once

#include <string>

namespace platform {

// The system clipboard.
class Clipboard {
public:
    // Returns false when the system would not take the text (no video subsystem, no clipboard).
    static bool setText(const std::string& text);
};

} // namespace platform

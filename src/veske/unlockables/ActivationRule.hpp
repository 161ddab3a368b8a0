#pragma once

namespace veske {

// The rule numbers of a requirement: how the watched value is compared with the activation value.
struct ActivationRule {
    static constexpr int EQUALS_TO = 0;
    static constexpr int GREATER_THAN = 1;
    static constexpr int LESS_THAN = 2;
    static constexpr int GREATER_OR_EQUALS_TO = 3;
    static constexpr int LESS_OR_EQUALS_TO = 4;
    // A Boolean true or a non-zero number.
    static constexpr int IS_TRUE = 5;
};

} // namespace veske

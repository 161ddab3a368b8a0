#pragma once

#include "platform/error/Error.hpp"

namespace baseutils {

// A part of the program that should have been made is missing (a factory that made nothing).
class DefinitionError : public platform::Error {
public:
    using platform::Error::Error;
    std::string name() const override { return "DefinitionError"; }
};

} // namespace baseutils

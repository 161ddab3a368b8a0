#pragma once

#include <string>

namespace baseutils {

// Random identifiers in the version-4 layout: xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx, lower-case hex,
// y one of 8, 9, a, b. The digits come from the cryptographic generator (platform::crypto), since the
// identifiers name installs to outside services.
class GUID {
public:
    static std::string _guid();
};

} // namespace baseutils

/*
 * Hands each request for an identifier to the platform's crypto module, keeping no state.
 */
#include "baseutils/utils/GUID.hpp"

#include "platform/crypto/Crypto.hpp"

namespace baseutils {

std::string GUID::_guid() {
    return platform::crypto::Crypto::uuidV4();
}

} // namespace baseutils

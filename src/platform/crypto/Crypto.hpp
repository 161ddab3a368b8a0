#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::crypto {

// The few primitives the install-reward service needs, over OpenSSL's EVP interface. Byte strings
// are std::string (any byte, NUL included). Every failure throws platform::Error: nothing here
// returns a weak or partial result quietly.
class Crypto {
public:
    static constexpr std::size_t AES_BLOCK = 16;
    static constexpr std::size_t AES128_KEY = 16;
    static constexpr std::size_t SHA256_BYTES = 32;

    // HMAC-SHA256 of `message` under `key` (any length): 32 raw bytes.
    static std::string hmacSha256(std::string_view key, std::string_view message);
    // AES-128 in CBC mode with padding off: `data` must be a whole number of blocks, the key and the
    // vector 16 bytes each (ArgumentError otherwise). The result is as long as `data`.
    static std::string aes128CbcEncryptNoPad(std::string_view key, std::string_view iv,
                                             std::string_view data);
    static std::string aes128CbcDecryptNoPad(std::string_view key, std::string_view iv,
                                             std::string_view data);
    // `n` bytes from the operating system's cryptographic generator; throws when it cannot give them.
    static std::string secureRandom(std::size_t n);
    // A stand-in for a generator that fails, for tests: while set, secureRandom throws. Off by default.
    static void setRandomFault(bool failing);

    // Two lower-case digits per byte.
    static std::string hexLower(std::string_view bytes);
    // Standard alphabet with "=" fill.
    static std::string base64(std::string_view bytes);
    // The bytes of a standard Base64 text; ArgumentError for anything that is not one.
    static std::string base64Decode(std::string_view text);

    // A random version-4 UUID, lower case (xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx), from secureRandom.
    static std::string uuidV4();
};

} // namespace platform::crypto

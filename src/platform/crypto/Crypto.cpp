/*
 * Wraps OpenSSL for AES-128-CBC, HMAC-SHA256 and random bytes, and produces hex, Base64 and UUID
 * text by hand. Both AES directions share one helper, and the UUID is built from the random bytes
 * and the hex routine. OpenSSL objects are held by unique_ptr with the small deleters below, so a
 * throw at any step still frees them. The only mutable shared state is the atomic fault switch,
 * which the random generator reads at the start of a call.
 */
#include "platform/crypto/Crypto.hpp"

#include "platform/error/Error.hpp"

#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <atomic>
#include <climits>
#include <memory>

namespace platform::crypto {

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct MacFree {
    void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
};
struct MacCtxFree {
    void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
};

const unsigned char* bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// The cipher call takes its length as an int, so a size above INT_MAX has to be refused before it
// is narrowed.
void requireFits(std::string_view s) {
    if (s.size() > static_cast<std::size_t>(INT_MAX)) {
        throw ArgumentError("crypto: input too long");
    }
}

std::string aes128Cbc(std::string_view key, std::string_view iv, std::string_view data, bool encrypt) {
    if (key.size() != Crypto::AES128_KEY) {
        throw ArgumentError("crypto: an AES-128 key has 16 bytes");
    }
    if (iv.size() != Crypto::AES_BLOCK) {
        throw ArgumentError("crypto: a CBC initialisation vector has 16 bytes");
    }
    if (data.size() % Crypto::AES_BLOCK != 0) {
        throw ArgumentError("crypto: unpadded CBC needs whole 16-byte blocks");
    }
    requireFits(data);
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    // OpenSSL pads by default. Padding has to be switched off after the init call, or encryption
    // would append an extra block.
    if (!ctx ||
        EVP_CipherInit_ex2(ctx.get(), EVP_aes_128_cbc(), bytes(key), bytes(iv), encrypt ? 1 : 0, nullptr) !=
            1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        throw Error("crypto: the cipher could not be set up");
    }
    // One spare block beyond the input gives the cipher room to write. The resize below trims to
    // the bytes reported, so 32 bytes in use a 48-byte buffer and give 32 bytes out.
    std::string out(data.size() + Crypto::AES_BLOCK, '\0');
    int written = 0;
    int tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &written, bytes(data), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1) {
        throw Error("crypto: the cipher failed");
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64: the 6-bit value of a character, or -1 for anything outside the alphabet.
// '=' also gives -1, so the decoder must handle fill before calling this.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

std::string Crypto::hmacSha256(std::string_view key, std::string_view message) {
    requireFits(key);
    std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    if (!mac) {
        throw Error("crypto: HMAC is not available");
    }
    std::unique_ptr<EVP_MAC_CTX, MacCtxFree> ctx(EVP_MAC_CTX_new(mac.get()));
    // The parameter constructor wants a non-const char*, and the parameter only points at this
    // array, so the array must live until the init call has read it. The length of 0 makes OpenSSL
    // measure the string.
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0),
                                 OSSL_PARAM_construct_end()};
    // A zero-length key is legal for HMAC; OpenSSL wants a non-null pointer for it.
    static const unsigned char kEmpty = 0;
    const unsigned char* k = key.empty() ? &kEmpty : bytes(key);
    if (!ctx || EVP_MAC_init(ctx.get(), k, key.size(), params) != 1 ||
        EVP_MAC_update(ctx.get(), bytes(message), message.size()) != 1) {
        throw Error("crypto: HMAC-SHA256 failed");
    }
    std::string out(SHA256_BYTES, '\0');
    std::size_t len = 0;
    if (EVP_MAC_final(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len, out.size()) != 1 ||
        len != SHA256_BYTES) {
        throw Error("crypto: HMAC-SHA256 failed");
    }
    return out;
}

std::string Crypto::aes128CbcEncryptNoPad(std::string_view key, std::string_view iv, std::string_view data) {
    return aes128Cbc(key, iv, data, true);
}

std::string Crypto::aes128CbcDecryptNoPad(std::string_view key, std::string_view iv, std::string_view data) {
    return aes128Cbc(key, iv, data, false);
}

namespace {
// Process-wide and kept until it is switched off again, so while set it makes uuidV4 throw too.
std::atomic<bool> gRandomFault{false};
} // namespace

void Crypto::setRandomFault(bool failing) {
    gRandomFault = failing;
}

std::string Crypto::secureRandom(std::size_t n) {
    if (gRandomFault) {
        throw Error("crypto: the secure random generator failed");
    }
    if (n > static_cast<std::size_t>(INT_MAX)) {
        throw ArgumentError("crypto: too many random bytes asked for");
    }
    std::string out(n, '\0');
    // Zero bytes skip the generator and return an empty string. The check above keeps the cast to
    // int exact.
    if (n > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1) {
        throw Error("crypto: the secure random generator failed");
    }
    return out;
}

std::string Crypto::hexLower(std::string_view in) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(in.size() * 2);
    // The loop variable must be unsigned: 0xAB as a negative char would shift to a negative index.
    // Here it gives 'a', then 'b'.
    for (unsigned char c : in) {
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

std::string Crypto::base64(std::string_view in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes form a 24-bit number that is read out six bits at a time: "Man" is 0x4D616E,
    // giving 19, 22, 5 and 46, which is "TWFu".
    for (; i + 3 <= in.size(); i += 3) {
        const unsigned v = (unsigned(static_cast<unsigned char>(in[i])) << 16) |
                           (unsigned(static_cast<unsigned char>(in[i + 1])) << 8) |
                           unsigned(static_cast<unsigned char>(in[i + 2]));
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out.push_back(kBase64[(v >> 6) & 63]);
        out.push_back(kBase64[v & 63]);
    }
    // One byte left over gives two characters and "==", two give three characters and "=". "M"
    // becomes 0x4D0000, so 19 and 16, and the text is "TQ==".
    const std::size_t rest = in.size() - i;
    if (rest > 0) {
        unsigned v = unsigned(static_cast<unsigned char>(in[i])) << 16;
        if (rest == 2) {
            v |= unsigned(static_cast<unsigned char>(in[i + 1])) << 8;
        }
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kBase64[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Crypto::base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw ArgumentError("crypto: not a Base64 text");
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int fill = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + static_cast<std::size_t>(j)];
            // Fill is accepted only in the last two places of the last group; elsewhere '=' goes
            // on to base64Value and is rejected. After one '=' only another may follow, so "TQ=A"
            // throws.
            if (c == '=' && last && j >= 2) {
                v[j] = 0;
                ++fill;
                continue;
            }
            if (fill > 0 || (v[j] = base64Value(c)) < 0) {
                throw ArgumentError("crypto: not a Base64 text");
            }
        }
        const unsigned n =
            (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
        out.push_back(static_cast<char>((n >> 16) & 255));
        // Each '=' stands for one byte that was not there: "TQ==" has a fill of 2 and yields only
        // the top byte, "M".
        if (fill < 2) {
            out.push_back(static_cast<char>((n >> 8) & 255));
        }
        if (fill < 1) {
            out.push_back(static_cast<char>(n & 255));
        }
    }
    return out;
}

std::string Crypto::uuidV4() {
    std::string b = secureRandom(16);
    // Sets the version (4) in the high half of byte 6 and the variant (binary 10) in the top two
    // bits of byte 8, so 0xFF becomes 0x4F and 0xBF. They show as the first digits of the third
    // and fourth groups, the latter being 8, 9, a or b. The other 122 bits stay random.
    b[6] = static_cast<char>((static_cast<unsigned char>(b[6]) & 0x0F) | 0x40);
    b[8] = static_cast<char>((static_cast<unsigned char>(b[8]) & 0x3F) | 0x80);
    const std::string h = hexLower(b);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" +
           h.substr(20);
}

} // namespace platform::crypto

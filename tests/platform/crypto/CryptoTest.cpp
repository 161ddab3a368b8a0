/*
 * Compares the crypto helpers with published vectors and checks the rules around them: which input
 * is refused, and what happens when the random source fails. Binary data travels in std::string,
 * so keys and messages may hold zero bytes, and results are compared as lower-case hex where the
 * vectors are given that way. The last test switches on a process-wide fault and has to switch it
 * off again for the tests that follow.
 */
#include "platform/crypto/Crypto.hpp"

#include "platform/error/Error.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

using platform::crypto::Crypto;

// Turns two digits at a time into one byte, so "2b7e" gives 0x2b, 0x7e. A last odd digit is
// dropped silently, and stoi throws when a pair does not start with a hex digit.
std::string unhex(const std::string& hex) {
    std::string out;
    // Written as i + 1 < size because size() - 1 would wrap around on an empty string.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

TEST(Crypto, HmacSha256MatchesTheRfc4231Vectors) {
    struct Case {
        const char* name;
        std::string key;
        std::string data;
        const char* mac;
    };
    std::string key4;
    // Key of the 25 bytes 0x01 to 0x19.
    for (int i = 1; i <= 25; ++i) {
        key4.push_back(static_cast<char>(i));
    }
    // The 131-byte keys exceed the 64-byte block of SHA-256, so HMAC hashes them first; the
    // shorter keys are zero-filled to the block instead.
    const std::vector<Case> cases{
        {"1", std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"3", std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"4", key4, std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"6", std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"7", std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
         "to "
         "be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("test case ") + c.name);
        EXPECT_EQ(Crypto::hexLower(Crypto::hmacSha256(c.key, c.data)), c.mac);
    }
}

TEST(Crypto, Aes128CbcMatchesSp800_38aWithTheGivenVector) {
    const std::string key = unhex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = unhex("000102030405060708090a0b0c0d0e0f");
    // Two blocks of 16 bytes, so the second one also checks the chaining: it is mixed with the
    // first cipher block, not with the IV.
    const std::string plain = unhex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string cipher = "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                               "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";
    const std::string got = Crypto::aes128CbcEncryptNoPad(key, iv, plain);
    // With PKCS#7 padding a full extra block would follow and the size would be 48 instead of 32.
    EXPECT_EQ(got.size(), plain.size()) << "no padding block";
    EXPECT_EQ(Crypto::hexLower(got), cipher);
    EXPECT_EQ(Crypto::aes128CbcDecryptNoPad(key, iv, got), plain);
}

TEST(Crypto, CbcRefusesWhatItCannotDoUnpadded) {
    const std::string k(16, 'k');
    const std::string iv(16, 'i');
    // One argument is wrong at a time: 17 bytes of data are no whole number of blocks, then the
    // key is 8 bytes long, then the IV 15.
    EXPECT_THROW(Crypto::aes128CbcEncryptNoPad(k, iv, std::string(17, 'x')), platform::ArgumentError);
    EXPECT_THROW(Crypto::aes128CbcEncryptNoPad(std::string(8, 'k'), iv, std::string(16, 'x')),
                 platform::ArgumentError);
    EXPECT_THROW(Crypto::aes128CbcEncryptNoPad(k, std::string(15, 'i'), std::string(16, 'x')),
                 platform::ArgumentError);
    // Zero bytes are a whole number of blocks, so empty input is valid and gives empty output.
    EXPECT_EQ(Crypto::aes128CbcEncryptNoPad(k, iv, ""), "");
}

TEST(Crypto, Base64MatchesRfc4648AndRoundTrips) {
    // The lengths cover both paddings and none. The last row reaches the two symbols beyond
    // letters and digits: fb ff fe splits into the 6-bit values 62, 63, 63, 62, which is "+//+".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xfe", "+//+"},
    };
    for (const auto& [plain, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Crypto::base64(plain), text);
        EXPECT_EQ(Crypto::base64Decode(text), plain);
    }
    // In turn: a length that is not a multiple of four, three padding signs, data after padding, a
    // character outside the alphabet, and padding at the front.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Crypto::base64Decode(bad), platform::ArgumentError);
    }
}

TEST(Crypto, HexIsLowerCaseTwoDigitsPerByte) {
    // The explicit length is needed because the data begins with a zero byte, where the plain
    // constructor would stop and give an empty string.
    EXPECT_EQ(Crypto::hexLower(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
}

TEST(Crypto, RandomBytesAndUuidsAreFreshEachTime) {
    EXPECT_EQ(Crypto::secureRandom(0), "");
    EXPECT_EQ(Crypto::secureRandom(33).size(), 33u);
    // Two equal 16-byte draws have a chance of 1 in 2^128, so a match means the generator repeats
    // itself.
    EXPECT_NE(Crypto::secureRandom(16), Crypto::secureRandom(16));
    // The fixed 4 is the version digit; 8, 9, a or b carries the variant, whose top two bits are
    // 10.
    const std::regex layout("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string id = Crypto::uuidV4();
        EXPECT_TRUE(std::regex_match(id, layout)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 64u);
}

} // namespace

namespace {

TEST(Crypto, AFailingGeneratorIsAnErrorNeverAWeakResult) {
    platform::crypto::Crypto::setRandomFault(true);
    EXPECT_THROW(platform::crypto::Crypto::secureRandom(16), platform::Error);
    EXPECT_THROW(platform::crypto::Crypto::uuidV4(), platform::Error);
    // EXPECT_THROW does not end the test on failure, so this reset is still reached; the next line
    // shows the generator works again.
    platform::crypto::Crypto::setRandomFault(false);
    EXPECT_EQ(platform::crypto::Crypto::secureRandom(16).size(), 16u);
}

} // namespace

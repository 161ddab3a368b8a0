/*
 * Turns the raw bytes of a language file into a map of keys to texts. parse cuts and trims the
 * lines but does not check the encoding, so a caller that needs valid UTF-8 runs decodeUtf8 over
 * the bytes first. damage uses both as a test: bytes that decoding would alter, or that parse to
 * an empty map, are not a whole file. No state is kept between calls.
 */
#include "baseutils/locale/LocaleBundleParser.hpp"

#include <cstdint>

namespace baseutils {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
} // namespace

// The result is a view into the argument and must not outlive it; text made up of nothing but
// white space gives an empty view.
std::string_view LocaleBundleParser::trim(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && isSpace(text[a])) {
        ++a;
    }
    while (b > a && isSpace(text[b - 1])) {
        --b;
    }
    return text.substr(a, b - a);
}

// A byte that starts no valid sequence is replaced on its own and reading resumes at the very next
// byte, so E2 82 41 gives U+FFFD twice and then "A".
std::string LocaleBundleParser::decodeUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto c = static_cast<std::uint8_t>(in[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        }
        // len is still 0 for a stray continuation byte and for C0, C1 and F5 to FF, which cannot
        // lead a sequence. The length test keeps in[i + k] within the input.
        bool ok = len > 0 && i + len <= in.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<std::uint8_t>(in[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8 either.
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF))) {
            ok = false;
        }
        if (ok) {
            out.append(in.substr(i, len));
            i += len;
        } else {
            out.append(kReplacement);
            ++i;
        }
    }
    return out;
}

std::string LocaleBundleParser::damage(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Unsigned, because where char is signed the bytes from 0x80 up would be negative and pass
        // for control bytes.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') || c == 0x7F) {
            return "binary data (byte " + std::to_string(static_cast<int>(c)) + " at offset " +
                   std::to_string(i) + ")";
        }
    }
    const std::string decoded = decodeUtf8(bytes);
    if (decoded != bytes) {
        std::size_t at = 0;
        while (at < bytes.size() && at < decoded.size() && bytes[at] == decoded[at]) {
            ++at;
        }
        return "not UTF-8 text (from offset " + std::to_string(at) + ")";
    }
    if (parse(bytes, false).empty()) {
        return "no texts (no line of KEY = value)";
    }
    return {};
}

LocaleBundleParser::Keys LocaleBundleParser::parse(std::string_view content, bool useLinebreak) {
    if (content.substr(0, kBom.size()) == kBom) {
        content.remove_prefix(kBom.size());
    }
    Keys keys;
    std::size_t start = 0;
    while (start <= content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            end = content.size();
        }
        const std::string_view line = content.substr(start, end - start);
        start = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view raw = line.substr(eq + 1);
        std::string value;
        value.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // A backslash before anything but "n", or at the end of the line, stays as it is. The
            // trim below also removes a line feed made here at either end of the value.
            if (useLinebreak && raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += raw[i];
            }
        }
        keys.insert_or_assign(std::string(trim(line.substr(0, eq))), std::string(trim(value)));
    }
    return keys;
}

} // namespace baseutils

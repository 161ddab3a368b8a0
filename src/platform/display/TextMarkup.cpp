/*
 * Turns field text into styled runs of code points, with or without the small markup subset. The
 * parser walks the bytes once, keeping a stack of styles beside a list of open tags: start tags
 * push, end tags cut both back, and characters take the style on top. Markup that isn't understood
 * isn't an error: it falls through to the plain text path and appears as written. Bytes become
 * code points through the UTF-8 decoder, which replaces malformed input instead of failing.
 */
#include "platform/display/TextMarkup.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace platform {

// Reads the sequence length from the lead byte, then shifts in six bits per continuation byte. C3
// A9 gives 0x03, then (0x03 << 6) | 0x29 = U+00E9.
std::u32string TextMarkup::decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            // Reached by a continuation byte with no lead before it, or by a byte from 0xF8 up.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            // The bounds test comes first, so a sequence cut off at the end of the input isn't
            // read past it.
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is given up and the bytes after it are examined again, so a good
            // character behind a broken lead survives: C3 41 gives U+FFFD and 'A'. A cut-off E2 82
            // gives two U+FFFD.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(n) + 1;
    }
    return out;
}

// The reverse of decodeUtf8: the size of the code point picks one to four bytes. U+00E9 is below
// 0x800, so it becomes 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
std::string TextMarkup::encodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {

// The full look at one nesting level. A start tag copies the level above and changes what it
// names, so dropping the level is enough to restore the old look.
struct Style {
    std::string font;
    double size;
    std::uint32_t color;
    bool bold;
};

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 0x7F can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::optional<std::uint32_t> parseColor(std::string v) {
    if (v.starts_with("#")) {
        v = v.substr(1);
    } else if (v.starts_with("0x") || v.starts_with("0X")) {
        v = v.substr(2);
    }
    // With the digits checked here, strtoul can't stop halfway, and eight of them at most fit 32
    // bits.
    if (v.empty() || v.size() > 8 || !std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isxdigit(c); })) {
        return std::nullopt;
    }
    // Eight digits are accepted but the top byte is dropped: "#80FF0000" gives 0xFF0000.
    return std::uint32_t(std::strtoul(v.c_str(), nullptr, 16)) & 0xFFFFFF;
}

// Attributes of a tag body such as: font size='20' color="#ff0000". nullopt when malformed.
std::optional<std::vector<std::pair<std::string, std::string>>> parseAttributes(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) {
            ++i;
        }
    };
    while (true) {
        skip();
        if (i >= body.size()) {
            // The only successful exit. A body with no attributes yields an empty list, not
            // nullopt, so a bare <font> is still a valid tag.
            return out;
        }
        std::size_t start = i;
        while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '-')) {
            ++i;
        }
        if (i == start) {
            return std::nullopt;
        }
        std::string name = lower(std::string(body.substr(start, i - start)));
        skip();
        if (i >= body.size() || body[i] != '=') {
            return std::nullopt;
        }
        ++i;
        skip();
        if (i >= body.size() || (body[i] != '\'' && body[i] != '"')) {
            return std::nullopt;
        }
        // The value runs to the next quote of the same kind, so the other kind may stand inside
        // it.
        char q = body[i++];
        std::size_t end = body.find(q, i);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        // Repeated names are kept in order; parse applies them in turn, so the last usable one
        // wins.
        out.emplace_back(name, std::string(body.substr(i, end - i)));
        i = end + 1;
    }
}

// Takes the name between '&' and ';'. Names are case-sensitive; "#65" and "#x41" both give 'A'.
std::optional<char32_t> entity(std::string_view name) {
    if (name == "amp") return U'&';
    if (name == "lt") return U'<';
    if (name == "gt") return U'>';
    if (name == "quot") return U'"';
    if (name == "apos") return U'\'';
    if (name == "nbsp") return U'\u00A0';
    if (name.size() > 1 && name[0] == '#') {
        std::string digits(name.substr(1));
        int base = 10;
        if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
            digits = digits.substr(1);
            base = 16;
        }
        if (digits.empty()) {
            return std::nullopt;
        }
        char* end = nullptr;
        unsigned long v = std::strtoul(digits.c_str(), &end, base);
        // The whole string must be digits of the base, so "#12a" is refused, as are zero and
        // values above the last Unicode code point.
        if (*end != '\0' || v == 0 || v > 0x10FFFF) {
            return std::nullopt;
        }
        return char32_t(v);
    }
    return std::nullopt;
}

} // namespace

// Style changes split the text into runs; with html false only line breaks are normalised and the
// rest is taken literally. Empty text gives no runs.
std::vector<StyledRun> TextMarkup::parse(std::string_view text, const TextFormat& base, bool html) {
    std::vector<StyledRun> runs;
    // The base style sits at the bottom and is never popped, so stack always holds one entry more
    // than open and back() is always valid.
    std::vector<Style> stack{{base.font, base.size, base.color & 0xFFFFFF, base.bold}};
    // Which kind each open tag is, to pop the right thing at its end tag.
    std::vector<std::string> open;
    auto append = [&](char32_t c) {
        const Style& s = stack.back();
        // Runs are made when a character arrives, not when a tag does. So <b></b> leaves no empty
        // run, and neighbouring text in equal styles joins into one.
        if (runs.empty() || runs.back().font != s.font || runs.back().size != s.size ||
            runs.back().color != s.color || runs.back().bold != s.bold) {
            runs.push_back({{}, s.font, s.size, s.color, s.bold});
        }
        runs.back().text.push_back(c);
    };
    auto appendUtf8 = [&](std::string_view piece) {
        for (char32_t c : decodeUtf8(piece)) {
            append(c);
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // "\r\n" and a lone '\r' both become one '\n', in plain text as well as in markup.
        if (c == '\r') {
            append(U'\n');
            i += (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (html && c == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                bool closing = !body.empty() && body[0] == '/';
                std::string_view inner = closing ? body.substr(1) : body;
                // Drops a closing slash and spaces, so "<br/>" and "<br />" both read as "br".
                while (!inner.empty() && (inner.back() == '/' || std::isspace(static_cast<unsigned char>(inner.back())))) {
                    inner.remove_suffix(1);
                }
                std::size_t nameEnd = 0;
                while (nameEnd < inner.size() && std::isalpha(static_cast<unsigned char>(inner[nameEnd]))) {
                    ++nameEnd;
                }
                std::string tag = lower(std::string(inner.substr(0, nameEnd)));
                std::string_view rest = inner.substr(nameEnd);
                bool handled = false;
                if (!closing && tag == "br" && rest.find_first_not_of(" \t") == std::string_view::npos) {
                    append(U'\n');
                    handled = true;
                } else if (!closing && tag == "b" && rest.empty()) {
                    Style s = stack.back();
                    s.bold = true;
                    stack.push_back(s);
                    open.push_back("b");
                    handled = true;
                } else if (!closing && tag == "font" && (rest.empty() || std::isspace(static_cast<unsigned char>(rest[0])))) {
                    // Malformed attributes leave handled false, and the tag is then shown as text.
                    if (auto attrs = parseAttributes(rest)) {
                        Style s = stack.back();
                        for (auto& [k, v] : *attrs) {
                            if (k == "size") {
                                char* end = nullptr;
                                double sz = std::strtod(v.c_str(), &end);
                                // A size that can't be read or isn't positive keeps the inherited
                                // one. strtod stops at the first character it can't use, so "20px"
                                // counts as 20.
                                if (end != v.c_str() && sz > 0) {
                                    s.size = sz;
                                }
                            } else if (k == "color") {
                                if (auto col = parseColor(v)) {
                                    s.color = *col;
                                }
                            } else if (k == "face") {
                                s.font = v;
                            }
                        }
                        stack.push_back(s);
                        open.push_back("font");
                        handled = true;
                    }
                } else if (closing && (tag == "b" || tag == "font") && rest.empty()) {
                    // Close the innermost tag of that kind (and whatever is still open inside it).
                    auto it = std::find(open.rbegin(), open.rend(), tag);
                    if (it != open.rend()) {
                        // Counts the tags outside the match. With open = font, b, font and "</b>",
                        // rend - it is 2, so keep is 1: the outer font stays open, and stack keeps
                        // the base and that font.
                        std::size_t keep = std::size_t(open.rend() - it) - 1;
                        open.resize(keep);
                        stack.resize(keep + 1);
                    }
                    // An end tag with no open partner is swallowed, not shown.
                    handled = true;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        if (html && c == '&') {
            std::size_t semi = text.find(';', i);
            // Looks at most ten bytes ahead, so a stray '&' doesn't pair with a distant ';'. The
            // longest code point form, "&#x10FFFF;", has its ';' at distance 9 and fits.
            if (semi != std::string_view::npos && semi - i <= 10) {
                if (auto e = entity(text.substr(i + 1, semi - i - 1))) {
                    append(*e);
                    i = semi + 1;
                    continue;
                }
            }
        }
        // Plain characters up to the next markup character.
        std::size_t next = i + 1;
        // The scan starts after the current character, so a '<' or '&' that was not accepted as
        // markup is emitted and the loop moves on. The stop characters are ASCII, so a multi-byte
        // sequence isn't split between pieces.
        while (next < text.size() && text[next] != '\r' && !(html && (text[next] == '<' || text[next] == '&'))) {
            ++next;
        }
        appendUtf8(text.substr(i, next - i));
        i = next;
    }
    return runs;
}

} // namespace platform

#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace baseutils {

// Reads a language file: lines of KEY = value, cut at line feeds. A line without "=" is a comment.
// The key is the text before the first "=" and the value everything after it, both trimmed of
// space, tab, CR, LF and FF; with useLinebreak the two characters "\n" in a value become a line
// feed before the trim. A later line of the same key wins. A byte-order mark at the start is
// dropped, and bytes that are not UTF-8 become U+FFFD.
class LocaleBundleParser {
public:
    using Keys = std::unordered_map<std::string, std::string>;

    static Keys parse(std::string_view content, bool useLinebreak);
    // Valid UTF-8: every malformed sequence replaced by U+FFFD.
    static std::string decodeUtf8(std::string_view bytes);
    static std::string_view trim(std::string_view text);
    // Why the bytes of a language file are not a whole one, or "": not UTF-8 text (bytes that
    // decode to U+FFFD), binary data (a NUL or another control byte than tab, CR, LF and FF), or no
    // key line at all.
    static std::string damage(std::string_view bytes);
};

} // namespace baseutils

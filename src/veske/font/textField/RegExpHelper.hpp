#pragma once

#include <regex>
#include <string>

namespace veske {

// Scales the html font sizes of run-time text by the text scale: every size='N' (single quotes)
// inside a <font> tag becomes the shortest decimal text of N times AFontManager::_TEXT_SCALE.
class RegExpHelper {
public:
    static const std::regex& _SIZE_DETECT();
    static const std::regex& _MULTIPLY_SIZE();
    // start + the scaled size + "'".
    static std::string _multiply(const std::string& start, const std::string& size);
    static std::string _resizeFontSizeInHtml(const std::string& text);
    // The shortest decimal text that reads back as the same number ("28", "15.600000000000001").
    static std::string numberText(double value);
};

} // namespace veske

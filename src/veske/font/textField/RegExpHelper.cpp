/*
 * Finds each match of one pattern, scales the digits inside it and copies the text between matches
 * unchanged. Both patterns are compiled on first use and shared by later calls.
 */
#include "veske/font/textField/RegExpHelper.hpp"

#include "veske/font/AFontManager.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace veske {

const std::regex& RegExpHelper::_SIZE_DETECT() {
    static const std::regex r("size='(\\d+)'", std::regex::icase);
    return r;
}

const std::regex& RegExpHelper::_MULTIPLY_SIZE() {
    static const std::regex r("(<font[^>]*size=')(\\d+)'", std::regex::icase);
    return r;
}

std::string RegExpHelper::numberText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    // A whole number below 1e21 has at most 21 digits and a sign, so it fits the buffer and prints
    // with no exponent.
    if (value == std::trunc(value) && std::abs(value) < 1e21) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    char text[40];
    // Raises the precision until the text parses back to the same value: 0.1 stops at one digit,
    // and 17 digits are enough for a double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

std::string RegExpHelper::_multiply(const std::string& start, const std::string& size) {
    double n = std::strtod(size.c_str(), nullptr);
    return start + numberText(AFontManager::_TEXT_SCALE * n) + "'";
}

std::string RegExpHelper::_resizeFontSizeInHtml(const std::string& text) {
    std::string out;
    auto begin = std::sregex_iterator(text.begin(), text.end(), _MULTIPLY_SIZE());
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.append(text, last, static_cast<std::size_t>(m.position(0)) - last);
        // The match includes the closing quote, which _multiply puts back. With a scale of 1.5,
        // size='20' becomes size='30'.
        out += _multiply(m.str(1), m.str(2));
        last = static_cast<std::size_t>(m.position(0) + m.length(0));
    }
    out.append(text, last, std::string::npos);
    return out;
}

} // namespace veske

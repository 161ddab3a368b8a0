// Language files and language ids from anywhere: the parser must neither crash nor hang, and what
// it returns must keep its promises.
#include "baseutils/locale/LocaleBundleParser.hpp"
#include "baseutils/locale/LocaleId.hpp"
#include "baseutils/locale/LocaleUtil.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using baseutils::LocaleBundleParser;

namespace {
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

void require(bool ok) {
    if (!ok) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = LocaleBundleParser::decodeUtf8(bytes);
    require(LocaleBundleParser::decodeUtf8(text) == text); // the decoded text is valid UTF-8
    // A file is named damaged exactly when it is not whole text with a key line.
    require(LocaleBundleParser::damage(bytes).empty() ==
            (text == bytes && !LocaleBundleParser::parse(text, false).empty() &&
             std::none_of(bytes.begin(), bytes.end(), [](char c) {
                 const auto u = static_cast<unsigned char>(c);
                 return (u < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') || u == 0x7F;
             })));

    for (bool useLinebreak : {false, true}) {
        for (const auto& [key, value] : LocaleBundleParser::parse(text, useLinebreak)) {
            require(key.find('=') == std::string::npos);
            require(key.find('\n') == std::string::npos);
            require(key.empty() || (!blank(key.front()) && !blank(key.back())));
            require(value.empty() || (!blank(value.front()) && !blank(value.back())));
            require(useLinebreak || value.find('\n') == std::string::npos);
        }
    }

    // The first line doubles as a list of language ids.
    const std::string ids = text.substr(0, std::min<std::size_t>(text.find('\n'), 256));
    baseutils::LocaleId id = baseutils::LocaleId::fromString(ids);
    // Every parent step drops a subtag; the registry may add a script and a region of its own.
    const auto subtags =
        1 + std::count_if(ids.begin(), ids.end(), [](char c) { return c == '-' || c == '_'; });
    for (std::ptrdiff_t steps = 1; id.transformToParent(); ++steps) {
        require(steps <= subtags + 2);
    }
    const auto order = baseutils::LocaleUtil::sortLanguagesByPreference({"cs-CZ", "en-US", "pt-PT", ids},
                                                                        {ids, "x"}, "en-US", true);
    require(order.size() <= 4);
    return 0;
}

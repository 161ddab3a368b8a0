#pragma once

namespace baseutils {

// The states of the language-id parser, compared by their values.
enum class LocaleParserState : int {
    PRIMARY_LANGUAGE = 0,
    EXTENDED_LANGUAGES = 1,
    SCRIPT = 2,
    REGION = 3,
    VARIANTS = 5,
    EXTENSIONS = 6,
    PRIVATES = 7,
};

} // namespace baseutils

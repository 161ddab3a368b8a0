/*
 * Checks a web address, then hands it to a replacement hook if one is set and otherwise to SDL.
 * The hook lives in the current RunState, and a refused address reaches neither.
 */
#include "platform/app/UrlOpener.hpp"

#include "platform/state/RunState.hpp"

#include <SDL.h>

namespace platform {

namespace {
UrlOpener::Hook& hookSlot() {
    struct Block {
        UrlOpener::Hook value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

bool UrlOpener::isSafeWebUrl(const std::string& url) {
    auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
    std::size_t schemeLen = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (schemeLen == 0 || url.size() == schemeLen || url.size() > 2048) {
        return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '`') {
            return false;
        }
    }
    return true;
}

bool UrlOpener::open(const std::string& url) {
    if (!isSafeWebUrl(url)) {
        return false;
    }
    if (auto& h = hookSlot()) {
        return h(url);
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

void UrlOpener::setHook(Hook hook) { hookSlot() = std::move(hook); }

} // namespace platform

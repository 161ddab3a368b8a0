#pragma once

#include "platform/display/FontFace.hpp"

#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

// A family from TTF / OTF files through SDL2_ttf. Without a bold file, bold is synthesised.
class TtfFont : public FontSource {
public:
    // IOError when the regular file can't be opened (the bold file is checked when used).
    explicit TtfFont(std::string regularPath, std::string boldPath = "");
    std::shared_ptr<FontFace> open(int sizePx, bool bold) override;

    const std::string& regularPath() const { return _regular; }
    const std::string& boldPath() const { return _bold; }

    // Starts SDL_ttf once for the whole run.
    static void ensureInit();

private:
    // The whole file at path, read on first use; IOError when it can't be read.
    std::shared_ptr<const std::string> fileBytes(const std::string& path);

    std::string _regular;
    std::string _bold;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> _files; // by path
};

} // namespace platform

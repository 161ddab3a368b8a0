#pragma once

#include "platform/display/FontFace.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The fonts the text engine knows, by name, and the fallback face used for names nobody
// registered and for characters a face lacks (DejaVu Sans, from the package's fonts/ folder or
// the system's fonts-dejavu-core).
class Fonts {
public:
    // IOError when the file can't be opened.
    static void registerFont(const std::string& name, const std::string& ttfPath, const std::string& boldPath = "");
    static void registerSource(const std::string& name, std::shared_ptr<FontSource> source);
    // Another name for a registered font (ArgumentError when `existing` is not registered).
    static void registerAlias(const std::string& alias, const std::string& existing);
    static void unregister(const std::string& name);
    static bool isRegistered(const std::string& name);
    static std::vector<std::string> names();

    // The face of a registered font; the fallback for an unknown name. Never nullptr unless no
    // fallback font can be found at all (then IOError).
    static std::shared_ptr<FontFace> face(const std::string& name, int sizePx, bool bold);
    static std::shared_ptr<FontFace> fallback(int sizePx, bool bold);
    // Replaces the fallback family (tests use fixed metrics).
    static void setFallback(std::shared_ptr<FontSource> source);
    // Forgets every cached face (they are re-opened on use).
    static void clearCache();
};

} // namespace platform

/*
 * Maps font names to sources and hands out opened faces, cached by source, size and weight. face
 * looks up the name and goes to fallback when the name is unknown or its source fails to open with
 * an IOError. fallback uses the source that was set, or else searches for DejaVu Sans, moving on
 * from files that prove unusable. Since cached faces are keyed by the source's raw address, code
 * that lets go of a source must drop its faces first.
 */
#include "platform/display/Fonts.hpp"

#include "platform/display/TtfFont.hpp"
#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <tuple>

namespace platform {

namespace {
struct Registry {
    std::map<std::string, std::shared_ptr<FontSource>> sources;
    std::shared_ptr<FontSource> fallback;
    // DejaVu files already found unusable, and fonts already reported as broken.
    std::set<std::string> brokenFallbacks;
    std::set<const FontSource*> reported;
    // The pointer in the key does not own the source. If faces outlived it, a new source allocated
    // at the same address could be given them.
    std::map<std::tuple<const FontSource*, int, bool>, std::shared_ptr<FontFace>> faces;
};

// The registry belongs to the current RunState, not to a global, so references from here should
// not be kept across a change of run state.
Registry& reg() {
    struct Block {
        Registry value;
    };
    return platform::RunState::current().get<Block>().value;
}

// Looks in the package's fonts directory first, then in the system one, skipping files in
// brokenFallbacks. A missing bold file is passed as an empty path. Returns nullptr when no
// candidate is left.
std::shared_ptr<FontSource> findDejaVu() {
    std::vector<std::filesystem::path> dirs;
    if (const char* pkg = std::getenv("RINKMASH_PACKAGE_DIR")) {
        dirs.emplace_back(std::filesystem::path(pkg) / "fonts");
    }
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    for (const auto& d : dirs) {
        auto regular = d / "DejaVuSans.ttf";
        if (std::filesystem::exists(regular) && reg().brokenFallbacks.count(regular.string()) == 0) {
            auto bold = d / "DejaVuSans-Bold.ttf";
            return std::make_shared<TtfFont>(regular.string(), std::filesystem::exists(bold) ? bold.string() : "");
        }
    }
    return nullptr;
}

std::shared_ptr<FontFace> cached(const std::shared_ptr<FontSource>& src, int size, bool bold) {
    auto key = std::make_tuple(src.get(), size, bold);
    auto& faces = reg().faces;
    auto it = faces.find(key);
    if (it != faces.end()) {
        return it->second;
    }
    // If open throws, nothing is stored, so the next request tries to open the source again.
    auto f = src->open(size, bold);
    faces[key] = f;
    return f;
}

void dropFacesOf(const FontSource* src) {
    auto& faces = reg().faces;
    for (auto it = faces.begin(); it != faces.end();) {
        // erase returns the iterator after the removed entry, so the loop must not advance again
        // in that case.
        it = std::get<0>(it->first) == src ? faces.erase(it) : std::next(it);
    }
}
} // namespace

void Fonts::registerFont(const std::string& name, const std::string& ttfPath, const std::string& boldPath) {
    registerSource(name, std::make_shared<TtfFont>(ttfPath, boldPath));
}

void Fonts::registerSource(const std::string& name, std::shared_ptr<FontSource> source) {
    if (!source) {
        throw ArgumentError("Font source must not be null", 2007);
    }
    auto& s = reg().sources;
    if (auto it = s.find(name); it != s.end()) {
        // Must run while the map still holds the old source. An alias of that source keeps
        // working: its faces are opened again on demand.
        dropFacesOf(it->second.get());
    }
    s[name] = std::move(source);
}

void Fonts::registerAlias(const std::string& alias, const std::string& existing) {
    auto& s = reg().sources;
    auto it = s.find(existing);
    if (it == s.end()) {
        throw ArgumentError("Font " + existing + " is not registered", 2007);
    }
    // Both names share one source, and so its cached faces. Registering the existing name anew
    // later does not move the alias, which keeps the source it got here.
    s[alias] = it->second;
}

void Fonts::unregister(const std::string& name) {
    auto& s = reg().sources;
    if (auto it = s.find(name); it != s.end()) {
        dropFacesOf(it->second.get());
        s.erase(it);
    }
}

bool Fonts::isRegistered(const std::string& name) { return reg().sources.count(name) != 0; }

std::vector<std::string> Fonts::names() {
    std::vector<std::string> out;
    for (auto& [n, s] : reg().sources) {
        out.push_back(n);
    }
    return out;
}

std::shared_ptr<FontFace> Fonts::fallback(int sizePx, bool bold) {
    auto& r = reg();
    // Each failed TtfFont is recorded and dropped before the next search, so the loop ends with a
    // usable face or with the IOError for having no candidate left.
    for (;;) {
        if (!r.fallback) {
            r.fallback = findDejaVu();
            if (!r.fallback) {
                throw IOError("No fallback font: DejaVuSans.ttf is not installed", 2032);
            }
        }
        try {
            return cached(r.fallback, sizePx, bold);
        } catch (const IOError& e) {
            // A damaged copy: the next place that has DejaVu is tried.
            auto* ttf = dynamic_cast<TtfFont*>(r.fallback.get());
            if (ttf == nullptr) {
                // Only a TtfFont has a path to rule out; the error of another kind of source goes
                // to the caller.
                throw;
            }
            std::cerr << "[fonts] " << e.message() << "; trying another DejaVu Sans" << std::endl;
            // Has to match the path string that findDejaVu compares, or the same file would be
            // chosen again.
            r.brokenFallbacks.insert(ttf->regularPath());
            dropFacesOf(r.fallback.get());
            r.fallback.reset();
        }
    }
}

std::shared_ptr<FontFace> Fonts::face(const std::string& name, int sizePx, bool bold) {
    auto& r = reg();
    auto it = r.sources.find(name);
    if (it == r.sources.end()) {
        return fallback(sizePx, bold);
    }
    try {
        return cached(it->second, sizePx, bold);
    } catch (const IOError& e) {
        // A font that no longer opens draws in the fallback face rather than drawing nothing.
        if (r.reported.insert(it->second.get()).second) {
            std::cerr << "[fonts] \"" << name << "\": " << e.message() << "; the default face stands in"
                      << std::endl;
        }
        return fallback(sizePx, bold);
    }
}

void Fonts::setFallback(std::shared_ptr<FontSource> source) {
    auto& r = reg();
    if (r.fallback) {
        dropFacesOf(r.fallback.get());
    }
    // A null source is allowed: the next fallback call then searches for DejaVu Sans.
    r.fallback = std::move(source);
}

// Faces that callers still hold stay valid through their own shared_ptr; later requests open new
// ones.
void Fonts::clearCache() { reg().faces.clear(); }

} // namespace platform

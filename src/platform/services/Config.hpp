#pragma once

#include "platform/services/ConfigSection.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::services {

// The services' configuration: the file "config.json" in the data folder, one JSON object with one
// section per service ("analytics", "ads", "installedApps", "reachability", "links" ...). It is read
// once at start-up. Whatever is wrong with it never stops the game: a missing file gives the
// defaults, and so does a malformed or oversized one (with one log line); a key of the wrong type
// gives that key's default (with one log line). The defaults turn every service off.
class Config {
public:
    static constexpr const char* FILE_NAME = "config.json";
    // Far more than any real configuration; a bigger file is refused unread.
    static constexpr std::uintmax_t MAX_BYTES = 256 * 1024;

    using Reporter = std::function<void(const std::string& line)>;

    // The defaults: no file.
    Config();
    static Config fromFile(const std::filesystem::path& file);
    // `origin` names the text in the log lines.
    static Config fromText(std::string_view text, const std::string& origin = FILE_NAME,
                           bool ownerOnly = false);

    // A service's section; an empty one (all defaults) when the file has none.
    ConfigSection section(const std::string& name) const;
    // Whether a file was read and understood.
    bool loaded() const { return _loaded; }
    // Whether the text came from a file that only its owner may read or write (mode 0600 or
    // stricter); a text given in code counts as such a file only when its maker says so.
    bool ownerOnly() const { return _ownerOnly; }
    // A section that holds secrets: given only when ownerOnly(); otherwise an empty section and one
    // log line saying why (the secrets are not even looked at).
    ConfigSection secretSection(const std::string& name) const;

    // The configuration of this run: the defaults until loadCurrent().
    static const Config& current();
    // Reads the file in the data folder (Storage::root()) and makes it current; start-up does this once.
    static void loadCurrent();
    static void setCurrent(Config config);
    static void resetCurrent();

    // Where the log lines go; an empty reporter goes back to stderr.
    static void setReporter(Reporter reporter);

private:
    ConfigSection root() const;

    std::shared_ptr<const nlohmann::json> _document;
    std::shared_ptr<ConfigSection::Reports> _reports;
    bool _loaded = false;
    bool _ownerOnly = false;
    std::string _origin = FILE_NAME;
};

} // namespace platform::services

/*
 * Turns the text of a configuration file into one shared, read-only JSON document and hands out
 * sections of it. fromFile reads the file under a size limit and passes the text to fromText,
 * which checks the size again, parses it and insists on an object. A refusal on this path leaves a
 * Config without a document, and its sections then answer with their fallbacks. The current Config
 * and the log reporter are kept in RunState.
 */
#include "platform/services/Config.hpp"
#include "platform/file/BoundedFile.hpp"

#include "platform/state/RunState.hpp"
#include "platform/storage/Storage.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

namespace platform::services {

namespace fs = std::filesystem;

namespace {

// The local Block gives this slot a type of its own. currentSlot() has a struct of the same name,
// but the two are distinct types.
Config::Reporter& reporterSlot() {
    struct Block {
        Config::Reporter value;
    };
    return platform::RunState::current().get<Block>().value;
}

void report(const std::string& line) {
    if (const auto& r = reporterSlot()) {
        r(line);
        return;
    }
    std::cerr << "[config] " << line << std::endl;
}

// The lambda calls report(), which looks up the reporter for each line, so a later setReporter()
// also redirects the lines of existing Configs.
std::shared_ptr<ConfigSection::Reports> makeReports() {
    auto reports = std::make_shared<ConfigSection::Reports>();
    reports->write = [](const std::string& line) { report(line); };
    return reports;
}

Config& currentSlot() {
    struct Block {
        Config value;
    };
    return platform::RunState::current().get<Block>().value;
}

} // namespace

Config::Config() : _reports(makeReports()) {}

Config Config::fromText(std::string_view text, const std::string& origin, bool ownerOnly) {
    Config config;
    config._origin = origin;
    config._ownerOnly = ownerOnly;
    // Exactly 262144 bytes still pass; one more is refused before the parser runs.
    if (text.size() > MAX_BYTES) {
        report(origin + " is " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(MAX_BYTES) + " allowed; using the defaults");
        return config;
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        report(origin + " is not valid JSON (at byte " + std::to_string(e.byte) + "); using the defaults");
        return config;
    } catch (const nlohmann::json::exception&) {
        // The parser's other refusal: a number too large for any type (1e400).
        report(origin + " holds a number too large to read; using the defaults");
        return config;
    }
    if (!document.is_object()) {
        report(origin + " should hold one JSON object; using the defaults");
        return config;
    }
    // Copies of the Config and its sections share this const document, so a section stays usable
    // after its Config is replaced.
    config._document = std::make_shared<const nlohmann::json>(std::move(document));
    config._loaded = true;
    return config;
}

Config Config::fromFile(const fs::path& file) {
    const std::string origin = file.filename().string();
    BoundedFile::Result read = BoundedFile::read(file, MAX_BYTES);
    switch (read.outcome) {
    case BoundedFile::Outcome::Missing:
        // A missing file is a normal case and is not logged.
        return Config();
    case BoundedFile::Outcome::NotAFile:
        report(origin + " is not a plain file; using the defaults");
        return Config();
    case BoundedFile::Outcome::TooLarge:
        report(read.error + "; using the defaults");
        return Config();
    case BoundedFile::Outcome::Failed:
        report(read.error + "; using the defaults");
        return Config();
    case BoundedFile::Outcome::Read:
        break;
    }
    std::error_code ec;
    const auto status = fs::status(file, ec);
    const std::string& text = read.bytes;
    const auto open = fs::perms::group_all | fs::perms::others_all;
    // Mode 0600 leaves no group or other bits and counts as owner only; 0640 leaves the group read
    // bit and does not. If the status call fails, the permissions are perms::unknown, which has
    // these bits set, so the file is treated as open to others.
    return fromText(text, origin, (status.permissions() & open) == fs::perms::none);
}

ConfigSection Config::root() const {
    return ConfigSection("", _document, _reports);
}

ConfigSection Config::section(const std::string& name) const {
    return root().section(name);
}

ConfigSection Config::secretSection(const std::string& name) const {
    if (!_loaded || _ownerOnly) {
        return section(name);
    }
    // Without such a section there is nothing to withhold, so no warning is given.
    if (!root().has(name)) {
        return ConfigSection();
    }
    report(_origin + " can be read or changed by other users, so the secrets of \"" + name +
           "\" in it are not used; make it private to its owner (chmod 600)");
    return ConfigSection();
}

const Config& Config::current() {
    return currentSlot();
}

void Config::loadCurrent() {
    currentSlot() = fromFile(platform::Storage::root() / FILE_NAME);
}

void Config::setCurrent(Config config) {
    currentSlot() = std::move(config);
}

void Config::resetCurrent() {
    currentSlot() = Config();
}

void Config::setReporter(Reporter reporter) {
    reporterSlot() = std::move(reporter);
}

} // namespace platform::services

#include "platform/services/Config.hpp"

#include "platform/storage/Storage.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

namespace platform::services {

namespace fs = std::filesystem;

namespace {

Config::Reporter& reporterSlot() {
    static Config::Reporter reporter;
    return reporter;
}

void report(const std::string& line) {
    if (const auto& r = reporterSlot()) {
        r(line);
        return;
    }
    std::cerr << "[config] " << line << std::endl;
}

std::shared_ptr<ConfigSection::Reports> makeReports() {
    auto reports = std::make_shared<ConfigSection::Reports>();
    reports->write = [](const std::string& line) { report(line); };
    return reports;
}

Config& currentSlot() {
    static Config config;
    return config;
}

} // namespace

Config::Config() : _reports(makeReports()) {}

Config Config::fromText(std::string_view text, const std::string& origin, bool ownerOnly) {
    Config config;
    config._origin = origin;
    config._ownerOnly = ownerOnly;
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
    config._document = std::make_shared<const nlohmann::json>(std::move(document));
    config._loaded = true;
    return config;
}

Config Config::fromFile(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        return Config();
    }
    const std::string origin = file.filename().string();
    if (status.type() != fs::file_type::regular) {
        report(origin + " is not a plain file; using the defaults");
        return Config();
    }
    const auto size = fs::file_size(file, ec);
    if (!ec && size > MAX_BYTES) {
        report(origin + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(MAX_BYTES) +
               " allowed; using the defaults");
        return Config();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report(origin + " could not be read; using the defaults");
        return Config();
    }
    // Read one byte past the cap, in case the file grew since its size was taken.
    std::string text(static_cast<std::size_t>(MAX_BYTES) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    const auto open = fs::perms::group_all | fs::perms::others_all;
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

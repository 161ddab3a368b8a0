#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

// One JSON object of the configuration file (a service's section, or an object inside one) with
// typed look-ups. A key that is missing gives the fallback quietly; a key of the wrong type, or a
// number out of its range, gives the fallback and one log line naming the key, so a typo in the
// file shows up without stopping the game. The look-ups never throw.
class ConfigSection {
public:
    // Where the log lines go; shared by the sections of one file so that each bad key is told once.
    struct Reports {
        std::function<void(const std::string&)> write;
        std::vector<std::string> told;
        void tell(const std::string& key, const std::string& line);
    };

    // An empty section: every look-up gives its fallback.
    ConfigSection();
    ConfigSection(std::string path, std::shared_ptr<const nlohmann::json> object,
                  std::shared_ptr<Reports> reports);

    // The dotted path of this section in the file ("analytics", "links.packageIds").
    const std::string& path() const { return _path; }
    bool empty() const;
    bool has(const std::string& key) const;
    std::vector<std::string> keys() const;

    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool getBool(const std::string& key, bool fallback) const;
    double getNumber(const std::string& key, double fallback, double min, double max) const;
    // A whole number in [min, max]; a fraction counts as the wrong type.
    int getInt(const std::string& key, int fallback, int min, int max) const;
    // An array of texts; any element that is not a text makes the whole key fall back.
    std::vector<std::string> getStringList(const std::string& key,
                                           const std::vector<std::string>& fallback = {}) const;
    // An object of texts (code -> package id ...); elements that are not texts are skipped, each told.
    std::vector<std::pair<std::string, std::string>> getStringMap(const std::string& key) const;
    // A nested object; anything else gives an empty section (told when the key is there).
    ConfigSection section(const std::string& key) const;

    // The object itself, for a service that reads more than these look-ups offer.
    const nlohmann::json& json() const;

private:
    const nlohmann::json* find(const std::string& key) const;
    void wrongType(const std::string& key, const char* expected) const;

    std::string _path;
    std::shared_ptr<const nlohmann::json> _object;
    std::shared_ptr<Reports> _reports;
};

} // namespace platform::services

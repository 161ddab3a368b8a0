#pragma once

#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace baseutils {

// The texts of the user interface in every loaded language. Bundles (files of KEY = value lines)
// are loaded through a queue, one at a time, the next one starting on a 1 ms timer after the one
// before completed; look-ups go along an ordered chain of languages, so a key missing in the chosen
// language falls back to the next one.
//
//     auto locales = std::make_shared<LocaleManagerForMobile>();
//     std::vector<LocaleManager::BundleRequest> all;
//     for (auto& id : LocaleManagerForMobile::getLocalesAvailableInPackage())
//         all.push_back({id, "locale", true});
//     locales->addRequiredBundles(all, [&](bool ok) {
//         locales->applyLocaleChain(LocaleUtil::sortLanguagesByPreference(
//             locales->loadedLocales(), platform::systemLanguages(), LocaleManager::defaultLocale));
//     });
//     ... locales->getString("BTN_PLAY");
//
// This base class reads bundle texts registered in the program; LocaleManagerForMobile reads
// the package's files.
class LocaleManager {
public:
    using CompleteCallback =
        std::function<void(const std::string& locale, const std::string& bundleName, bool success)>;
    using GroupCallback = std::function<void(bool success)>;

    struct BundleRequest {
        std::string locale;
        std::string bundleName;
        bool useLinebreak = false;
    };

    static inline const std::string defaultLocale = "en-US";
    static inline const std::string defaultBundleName = "locale";

    LocaleManager();
    virtual ~LocaleManager();
    LocaleManager(const LocaleManager&) = delete;
    LocaleManager& operator=(const LocaleManager&) = delete;

    // Queues a group in front of the queue (behind a bundle whose file is being read), and calls
    // onRequiredComplete once after the group's last item, with whether every item loaded. An empty
    // group loads nothing and never calls back.
    void addRequiredBundles(const std::vector<BundleRequest>& bundles, GroupCallback onRequiredComplete = {});
    // Queues one bundle at the back.
    void addBundle(const std::string& locale, const std::string& bundleName, bool useLinebreak = false,
                   CompleteCallback onComplete = {});

    // Moves a loaded language to the front of the chain; false (and a warning) when it is not loaded.
    bool setLocale(const std::string& locale);
    // Makes chain the look-up chain and moves its first language to the front when there is one;
    // false, with the chain empty, when it is empty, so an empty order never picks a language.
    bool applyLocaleChain(std::vector<std::string> chain);
    // Every language that holds a parsed bundle, sorted by id.
    std::vector<std::string> loadedLocales() const;

    // Look-up in the bundle "locale" along the chain; "" when no language has the key. Every "{i}"
    // is replaced by the text of parameters[i].
    std::string getString(const std::string& resourceName,
                          const std::vector<platform::Value>& parameters = {});
    std::string getBundleString(const std::string& bundleName, const std::string& resourceName,
                                const std::vector<platform::Value>& parameters = {});
    // Look-up in one language only.
    std::string getLocaleString(const std::string& locale, const std::string& bundleName,
                                const std::string& resourceName,
                                const std::vector<platform::Value>& parameters = {});

    const std::vector<std::string>& localeChain() const { return _localeChain; }
    void setLocaleChain(std::vector<std::string> chain) { _localeChain = std::move(chain); }
    bool requiredBundlesReady() const { return _requiredBundlesReady; }
    bool verbose() const { return _verbose; }
    void setVerbose(bool v) { _verbose = v; }
    // The language id of each bundle file that was read.
    platform::Signal<const std::string&>& onBundleLoaded_Sig() { return _onBundleLoaded_Sig; }

    // Drops the chain, the bundles and the queue; listeners of the signal are removed.
    virtual void dispose();

    // Whether the language's bundle holds the key (with any value, the empty one too).
    bool hasString(const std::string& locale, const std::string& bundleName, const std::string& key) const;

    // Receives one line for each language file that could not be read whole, naming it and the
    // fault. Empty: the default, which writes the line to stderr.
    using Reporter = std::function<void(const std::string& message)>;
    void setReporter(Reporter reporter) { _reporter = std::move(reporter); }
    void report(const std::string& message) const;
    // The keys the program looks up in the bundle "locale": a file that lacks some is reported.
    void setExpectedKeys(std::vector<std::string> keys) { _expectedKeys = std::move(keys); }
    // Which expected keys a parsed bundle lacks, as a phrase ("3 of the 250 texts ... (A, B, C)"),
    // or "" when it has them all.
    std::string missingKeys(const std::string& locale, const std::string& bundleName) const;

    // The text the base manager loads for a bundle name, whatever the language.
    static void registerEmbeddedBundle(const std::string& bundleName, std::string text);

    // Replaces every "{i}" of text by the text of parameters[i], index by index.
    static std::string substitute(std::string text, const std::vector<platform::Value>& parameters);

    static constexpr const char* kLogName = "baseutils.locale::LocaleManager";

protected:
    struct Group;
    struct QueueItem {
        std::string locale;
        std::string bundleName;
        bool useLinebreak = false;
        CompleteCallback onComplete;
        std::shared_ptr<Group> group; // set for the items of a required group
    };

    // Removes the first item, reports it, and starts the next item on the next turn of the loop.
    virtual void unqueueFirst(bool success);
    virtual void loadBundle();
    virtual void parseBundle(const std::string& locale, const std::string& bundleName,
                             const std::string& content, bool useLinebreak = false);
    virtual void log(const std::string& msg);

    bool hasBundle(const std::string& locale, const std::string& bundleName) const;
    // Runs fn on the next turn of the loop unless the manager is gone or the step was cancelled.
    std::uint32_t later(std::function<void()> fn);
    void cancelTimer();
    // Whether loadBundle runs as the queue's own step (on a turn of its own), not within a caller.
    bool onOwnTurn() const { return _onOwnTurn; }

    std::deque<std::shared_ptr<QueueItem>> loadingQueue;
    // The item whose file is being read, if any: it completes as itself whatever is queued meanwhile.
    std::shared_ptr<QueueItem> inFlight;
    std::uint32_t timeoutID = 0;
    std::map<std::string, std::map<std::string, std::unordered_map<std::string, std::string>>> bundles;
    // Expires with the manager; callbacks of reads and timers check it.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

private:
    std::string find(const std::string& locale, const std::string& bundleName, const std::string& key,
                     bool& found) const;

    std::vector<std::string> _localeChain;
    bool _requiredBundlesReady = true;
    bool _verbose = false;
    bool _onOwnTurn = false;
    std::uint32_t _laterSequence = 0;
    platform::Signal<const std::string&> _onBundleLoaded_Sig;
    Reporter _reporter;
    std::vector<std::string> _expectedKeys;
};

} // namespace baseutils

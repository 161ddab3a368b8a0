/*
 * Loads language bundles one at a time from a queue and answers text lookups from those loaded. An
 * item added to an empty queue loads at once; a finished item leaves the queue, reports to its
 * callback and posts the next load to the main queue. timeoutID names the posted turn that still
 * counts, and _alive tells posted work whether its manager is still there. A bundle's text must be
 * registered before its item is loaded, or the item fails. Lookups walk _localeChain from the
 * front, where setLocale puts the chosen locale.
 */
#include "baseutils/locale/LocaleManager.hpp"

#include "baseutils/locale/LocaleBundleParser.hpp"
#include "baseutils/logger/Logger.hpp"
#include "baseutils/utils/ObjectUtils.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/state/RunState.hpp"

#include <algorithm>
#include <exception>
#include <iostream>

namespace baseutils {

using platform::Value;

// Shared by the items of one addRequiredBundles call; a single failure clears allSucceeded for the
// whole group.
struct LocaleManager::Group {
    GroupCallback onRequiredComplete;
    bool allSucceeded = true;
};

namespace {
// The texts belong to the current run state and not to a manager. The local Block type serves as
// the key under which the state holds them.
std::map<std::string, std::string>& embedded() {
    struct Block {
        std::map<std::string, std::string> value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

LocaleManager::LocaleManager() = default;

// Posted turns stay in the main queue after this; they find _alive expired, as it goes with the
// members, and do nothing.
LocaleManager::~LocaleManager() {
    cancelTimer();
}

// Registering a name again replaces its text, but bundles already parsed from the old one keep
// their own copy.
void LocaleManager::registerEmbeddedBundle(const std::string& bundleName, std::string text) {
    embedded()[bundleName] = std::move(text);
}

void LocaleManager::addRequiredBundles(const std::vector<BundleRequest>& requests,
                                       GroupCallback onRequiredComplete) {
    _requiredBundlesReady = false;
    auto group = std::make_shared<Group>();
    group->onRequiredComplete = std::move(onRequiredComplete);
    // Taken before the insertions: a queue that already held items has a load or a posted turn
    // under way that will reach the new ones.
    const bool wasEmpty = loadingQueue.empty();
    // Behind the item whose file is being read, which must complete as itself; else in front.
    auto at = loadingQueue.begin();
    if (inFlight && at != loadingQueue.end() && *at == inFlight) {
        ++at;
    }
    for (const auto& r : requests) {
        auto item = std::make_shared<QueueItem>();
        item->locale = r.locale;
        item->bundleName = r.bundleName;
        item->useLinebreak = r.useLinebreak;
        item->group = group;
        std::weak_ptr<Group> weakGroup = group;
        item->onComplete = [this, weakGroup](const std::string&, const std::string&, bool success) {
            // The lock succeeds even for the group's last item, because unqueueFirst still holds
            // that item, and with it the group, during the call.
            auto g = weakGroup.lock();
            if (!g || !g->onRequiredComplete) {
                return;
            }
            if (!success) {
                g->allSucceeded = false;
            }
            // The finished item has already left the queue, so any item of the group found here is
            // still to come. With two requests, the first completion returns here and the second
            // reports.
            for (const auto& queued : loadingQueue) {
                if (queued->group == g) {
                    return;
                }
            }
            // Set before the callback runs, so that the callback already sees the bundles as
            // ready.
            if (g->allSucceeded) {
                _requiredBundlesReady = true;
            }
            auto cb = g->onRequiredComplete;
            cb(g->allSucceeded);
        };
        // Stepping past the new item keeps the order of the requests: A and B put before a waiting
        // X give A, B, X.
        at = std::next(loadingQueue.insert(at, std::move(item)));
    }
    if (wasEmpty) {
        loadBundle();
    }
}

// With an empty queue the bundle is loaded within this call, so onComplete can run before it
// returns.
void LocaleManager::addBundle(const std::string& locale, const std::string& bundleName, bool useLinebreak,
                              CompleteCallback onComplete) {
    auto item = std::make_shared<QueueItem>();
    item->locale = locale;
    item->bundleName = bundleName;
    item->useLinebreak = useLinebreak;
    item->onComplete = std::move(onComplete);
    loadingQueue.push_back(std::move(item));
    if (loadingQueue.size() == 1) {
        loadBundle();
    }
}

// The caller must store the returned id in timeoutID, as the posted function runs only while the
// two match.
std::uint32_t LocaleManager::later(std::function<void()> fn) {
    // The next turn rather than a game-time timer: a timer comes due only with the next update, so
    // every bundle would wait for a frame of its own even where the loop could turn sooner.
    std::weak_ptr<int> alive = _alive;
    // 0 stands for no pending turn, so the sequence skips it when it wraps around.
    const std::uint32_t id = ++_laterSequence == 0 ? ++_laterSequence : _laterSequence;
    platform::MainQueue::post([this, alive, id, fn = std::move(fn)] {
        // The order matters: alive is tested first because timeoutID is a member and may be read
        // only while the manager exists.
        if (!alive.expired() && timeoutID == id) {
            fn();
        }
    });
    return id;
}

// The posted function can't be withdrawn, but its id no longer matches and it does nothing when
// its turn comes.
void LocaleManager::cancelTimer() {
    timeoutID = 0;
}

void LocaleManager::unqueueFirst(bool success) {
    std::shared_ptr<QueueItem> item = inFlight;
    inFlight.reset();
    if (item) {
        loadingQueue.erase(std::find(loadingQueue.begin(), loadingQueue.end(), item));
    } else if (!loadingQueue.empty()) {
        item = loadingQueue.front();
        loadingQueue.pop_front();
    }
    // Called after the item is out of the queue, since a group's completion searches the queue for
    // items still waiting.
    if (item && item->onComplete) {
        item->onComplete(item->locale, item->bundleName, success);
    }
    // The callback may have added a bundle that loaded at once and posted a turn of its own; this
    // makes the one posted next the only one that counts.
    cancelTimer();
    timeoutID = later([this] {
        timeoutID = 0;
        std::weak_ptr<int> alive = _alive;
        _onOwnTurn = true;
        loadBundle();
        if (!alive.expired()) {
            _onOwnTurn = false;
        }
    });
}

bool LocaleManager::hasBundle(const std::string& locale, const std::string& bundleName) const {
    auto it = bundles.find(locale);
    return it != bundles.end() && it->second.count(bundleName) != 0;
}

// Each path with an item ends in unqueueFirst, so a failed bundle does not hold up those behind
// it. The next load is posted rather than called, which keeps a long queue from recursing.
void LocaleManager::loadBundle() {
    cancelTimer();
    if (loadingQueue.empty()) {
        return;
    }
    const auto item = loadingQueue.front();
    if (hasBundle(item->locale, item->bundleName)) {
        log("loadBundle: Bundle " + item->locale + "/" + item->bundleName + " is already available.");
        unqueueFirst(true);
        return;
    }
    // Looked up by bundle name alone; the locale only decides where the texts are filed, so each
    // language needs a bundle name of its own.
    auto text = embedded().find(item->bundleName);
    if (text == embedded().end()) {
        log("Could not read/parse embedded locale. Error: no resource is registered under \"" +
            item->bundleName + "\"");
        unqueueFirst(false);
        return;
    }
    bool success = true;
    // A throw must not escape here, or the item would stay at the front and its callback would
    // never hear of the failure.
    try {
        // Filed under defaultBundleName, where getString looks, and decoded first because parse
        // takes the bytes as they are.
        parseBundle(item->locale, defaultBundleName, LocaleBundleParser::decodeUtf8(text->second),
                    item->useLinebreak);
    } catch (const std::exception& e) {
        log(std::string("Could not read/parse embedded locale. Error: ") + e.what());
        success = false;
    }
    unqueueFirst(success);
}

void LocaleManager::parseBundle(const std::string& locale, const std::string& bundleName,
                                const std::string& content, bool useLinebreak) {
    // Replaces the bundle as a whole, without merging. The right side is evaluated first, so a
    // parse that throws leaves no empty entry behind.
    bundles[locale][bundleName] = LocaleBundleParser::parse(content, useLinebreak);
}

void LocaleManager::log(const std::string& msg) {
    if (_verbose) {
        Logger::logDebug(kLogName, msg);
    }
}

// found tells a text that is present but empty from one that is missing; both return an empty
// string.
std::string LocaleManager::find(const std::string& locale, const std::string& bundleName,
                                const std::string& key, bool& found) const {
    found = false;
    auto lang = bundles.find(locale);
    if (lang == bundles.end()) {
        return {};
    }
    auto bundle = lang->second.find(bundleName);
    if (bundle == lang->second.end()) {
        return {};
    }
    auto value = bundle->second.find(key);
    if (value == bundle->second.end()) {
        return {};
    }
    found = true;
    return value->second;
}

bool LocaleManager::hasString(const std::string& locale, const std::string& bundleName,
                              const std::string& key) const {
    bool found = false;
    find(locale, bundleName, key, found);
    return found;
}

void LocaleManager::report(const std::string& message) const {
    if (_reporter) {
        _reporter(message);
        return;
    }
    std::cerr << "[locale] " << message << std::endl;
}

// Names at most three keys: with 5 of 40 missing it ends in "(a, b, c and 2 more)". An empty
// result means that no expected key is missing.
std::string LocaleManager::missingKeys(const std::string& locale, const std::string& bundleName) const {
    constexpr std::size_t NAMED = 3;
    std::vector<std::string> missing;
    for (const auto& key : _expectedKeys) {
        if (!hasString(locale, bundleName, key)) {
            missing.push_back(key);
        }
    }
    if (missing.empty()) {
        return {};
    }
    std::string names;
    for (std::size_t i = 0; i < missing.size() && i < NAMED; ++i) {
        names += (i ? ", " : "") + missing[i];
    }
    if (missing.size() > NAMED) {
        names += " and " + std::to_string(missing.size() - NAMED) + " more";
    }
    return "it lacks " + std::to_string(missing.size()) + " of the " + std::to_string(_expectedKeys.size()) +
           " texts the game shows (" + names + ")";
}

std::string LocaleManager::substitute(std::string text, const std::vector<Value>& parameters) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        const std::string replacement = ObjectUtils::valueText(parameters[i]);
        // The search resumes behind the inserted text, so a parameter that contains its own
        // placeholder can't loop for ever. "{0} of {1}" with 3 and 10 gives "3 of 10"; a
        // placeholder without a parameter stays in the text.
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + replacement.size())) {
            text.replace(at, placeholder.size(), replacement);
        }
    }
    return text;
}

std::string LocaleManager::getString(const std::string& resourceName, const std::vector<Value>& parameters) {
    return getBundleString(defaultBundleName, resourceName, parameters);
}

std::string LocaleManager::getBundleString(const std::string& bundleName, const std::string& resourceName,
                                           const std::vector<Value>& parameters) {
    // The first locale that has the key wins, even with an empty text; locales in the chain that
    // aren't loaded are passed over.
    for (const auto& locale : _localeChain) {
        bool found = false;
        std::string value = find(locale, bundleName, resourceName, found);
        if (found) {
            return substitute(std::move(value), parameters);
        }
    }
    log("getString(" + bundleName + ", " + resourceName + "): No matching resource found.");
    return "";
}

std::string LocaleManager::getLocaleString(const std::string& locale, const std::string& bundleName,
                                           const std::string& resourceName,
                                           const std::vector<Value>& parameters) {
    bool found = false;
    std::string value = find(locale, bundleName, resourceName, found);
    if (found) {
        return substitute(std::move(value), parameters);
    }
    log("getLocaleString(" + locale + ", " + bundleName + ", " + resourceName +
        "): No matching resource found.");
    return "";
}

bool LocaleManager::setLocale(const std::string& requested) {
    // A copy: the id may live in the chain itself, which the move below rearranges.
    const std::string locale = requested;
    auto lang = bundles.find(locale);
    if (lang == bundles.end() || lang->second.empty()) {
        Logger::logWarn(kLogName, "setLocale() locale \"{0}\" was not loaded and therefore cannot be set!",
                        locale);
        return false;
    }
    // Moves the locale to the front and keeps the others as fallbacks in their order: choosing de
    // in the chain en;de gives de;en.
    auto it = std::find(_localeChain.begin(), _localeChain.end(), locale);
    if (it != _localeChain.end()) {
        _localeChain.erase(it);
    }
    _localeChain.insert(_localeChain.begin(), locale);
    std::string joined;
    for (std::size_t i = 0; i < _localeChain.size(); ++i) {
        joined += (i ? ";" : "") + _localeChain[i];
    }
    Logger::logDebug(kLogName, "Language set to {0}, chain: {1}", locale, joined);
    return true;
}

// The chain is replaced before the check, so it stays in place even when false is returned because
// its first locale isn't loaded.
bool LocaleManager::applyLocaleChain(std::vector<std::string> chain) {
    _localeChain = std::move(chain);
    if (_localeChain.empty()) {
        return false;
    }
    return setLocale(_localeChain.front());
}

// Uses the same test as setLocale, so an id listed here can be set.
std::vector<std::string> LocaleManager::loadedLocales() const {
    std::vector<std::string> out;
    for (const auto& [id, named] : bundles) {
        if (!named.empty()) {
            out.push_back(id);
        }
    }
    return out;
}

// Waiting items are dropped without a call to their callbacks. The fresh _alive lets the manager
// take new bundles afterwards.
void LocaleManager::dispose() {
    cancelTimer();
    _alive = std::make_shared<int>(0); // completions still on their way find nothing to report to
    _localeChain.clear();
    bundles.clear();
    loadingQueue.clear();
    inFlight.reset();
    _requiredBundlesReady = true;
    _onBundleLoaded_Sig.removeAll();
}

} // namespace baseutils

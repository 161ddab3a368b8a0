/*
 * Sends analytics events to an optional sink and to a client made on first need, and strips
 * secrets from text. trackEvent drops a share of its events by a random draw; the other two track
 * methods skip the draw, and all of them end in send. The sink, random source, factory, client and
 * sendAll flag live in the run state. A client needs a property id, so that has to be set before
 * events can reach one. scrub works on its text alone, in one pass from left to right.
 */
#include "game/mobile/Tracker.hpp"

#include "baseutils/utils/GUID.hpp"
#include "game/model/UserData.hpp"
#include "platform/services/Config.hpp"
#include "platform/services/JsonLinesAnalyticsClient.hpp"
#include "platform/services/UniformRandom.hpp"
#include "platform/state/RunState.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"

#include <cctype>

namespace rinkmash {

namespace {

struct State {
    Tracker::Sink sink;
    std::function<double()> random;
    Tracker::ClientFactory factory;
    std::unique_ptr<platform::services::AnalyticsClient> client;
    bool sendAll = false;
};

State& state() {
    struct Block {
        State value;
    };
    return platform::RunState::current().get<Block>().value;
}

double draw() {
    // A replacement source must yield numbers on the scale that SAMPLE_RATE is compared with.
    if (const auto& r = state().random) {
        return r();
    }
    return platform::services::UniformRandom::uniform01();
}

std::unique_ptr<platform::services::AnalyticsClient> desktopClient(const std::string& property) {
    using platform::services::JsonLinesAnalyticsClient;
    return std::make_unique<JsonLinesAnalyticsClient>(
        property, JsonLinesAnalyticsClient::Options::fromConfig(
                      platform::services::Config::current().section(JsonLinesAnalyticsClient::SECTION),
                      platform::Storage::root()));
}

std::shared_ptr<UserData> userData() {
    return std::dynamic_pointer_cast<UserData>(veske::Game::userData());
}

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Tells whether the text written so far ends in a name that announces a secret. scrub asks this on
// reaching '=' or ':', when the name is already in its output.
bool endsWithSecretWord(const std::string& out) {
    static const char* words[] = {"key",    "apikey",    "token", "secret", "password",
                                  "passwd", "signature", "sig",   "auth"};
    std::size_t end = out.size();
    // Steps back over closing quotes and spaces, so that a quoted JSON key before its colon is
    // recognised too.
    while (end > 0 && (out[end - 1] == ' ' || out[end - 1] == '"' || out[end - 1] == '\'')) {
        --end;
    }
    std::size_t start = end;
    // '_' and '-' count as part of the name, so "x-auth-token" is examined whole.
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(out[start - 1])) || out[start - 1] == '_' ||
                         out[start - 1] == '-')) {
        --start;
    }
    std::string word;
    for (std::size_t i = start; i < end; ++i) {
        word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(out[i]))));
    }
    for (const char* w : words) {
        // The separator is required so that ordinary words pass: "monkey" ends in "key", but the
        // letter before it is 'n', so it does not match.
        const std::string s = w;
        // The word itself, or a name that ends in it ("api_key", "x-auth-token").
        if (word == s ||
            (word.size() > s.size() && word.compare(word.size() - s.size(), s.size(), s) == 0 &&
             (word[word.size() - s.size() - 1] == '_' || word[word.size() - s.size() - 1] == '-'))) {
            return true;
        }
    }
    return false;
}

} // namespace

platform::services::AnalyticsClient* Tracker::getInstance() {
    auto& s = state();
    // Checked before the stored client, so clearing the property id stops delivery even when a
    // client exists.
    if (propertyID.get().empty()) {
        return nullptr;
    }
    if (!s.client) {
        // The client identifies this install: the id is made and stored the first time.
        createOrGetGuid();
        // Made once and then kept: a changed property id or factory takes effect only after
        // closeClient or reset.
        s.client = s.factory ? s.factory(propertyID) : desktopClient(propertyID);
    }
    return s.client.get();
}

void Tracker::send(Event event) {
    // The sink gets the event first, and gets it even when there is no client.
    if (auto& sink = state().sink) {
        sink(event);
    }
    if (auto* client = getInstance()) {
        client->send(event);
    }
}

void Tracker::trackEvent(const std::string& category, const std::string& action,
                         std::optional<std::string> label, std::optional<double> value) {
    // The draw is made on every call, "match_end" included, so each call is one independent chance.
    const bool passed = draw() < SAMPLE_RATE || state().sendAll;
    // sendAll overrides the draw but not the NEVER_SAMPLED category; trackEventNoSampling has no
    // such check.
    if (!passed || category == NEVER_SAMPLED) {
        return;
    }
    send({category, action, std::move(label), value});
}

void Tracker::trackEventNoSampling(const std::string& category, const std::string& action,
                                   std::optional<std::string> label, std::optional<double> value) {
    send({category, action, std::move(label), value});
}

void Tracker::trackEventUnsampled(const std::string& category, const std::string& action,
                                  std::optional<std::string> label, std::optional<double> value) {
    trackEventNoSampling(category, action, std::move(label), value);
}

std::string Tracker::getGuid() {
    auto user = userData();
    // Empty without user data as well as before an id has been made; unlike createOrGetGuid, this
    // makes none.
    return user ? user->guid() : std::string();
}

std::string Tracker::createOrGetGuid() {
    auto user = userData();
    if (!user) {
        return {};
    }
    if (user->guid().empty()) {
        user->setGuid(baseutils::GUID::_guid());
    }
    return user->guid();
}

std::string Tracker::scrub(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    // Near the end of the text compare() sees fewer characters than the pattern has and reports a
    // difference, so no length check is needed.
    const auto at = [&](const char* p) { return text.compare(i, std::char_traits<char>::length(p), p) == 0; };
    while (i < text.size()) {
        // Tested first so that an address is handled whole; the later rules would otherwise look
        // inside it piece by piece.
        if (at("http://") || at("https://")) {
            // A web address keeps its scheme, host and path; its query and fragment may be signed.
            std::size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
                   text[end] != '"' && text[end] != '\'') {
                ++end;
            }
            std::string url = text.substr(i, end - i);
            // A login in the address ("user:password@host") goes too.
            const std::size_t hostStart = url.find("//") + 2;
            const std::size_t login = url.find('@', hostStart);
            // An '@' counts as a login only before the first '/', '?' or '#'; one in the path
            // stays. With none of these, the search gives npos, which is larger than any position
            // found.
            if (login != std::string::npos && login < url.find_first_of("/?#", hostStart)) {
                // The '@' itself is kept: after the scheme, "u:p@host/x?q=1" becomes
                // "[removed]@host/x?q=1" here and "[removed]@host/x?[removed]" below.
                url = url.substr(0, hostStart) + "[removed]" + url.substr(login);
            }
            const std::size_t q = url.find_first_of("?#");
            // A fragment without a query is also written as "?[removed]".
            out += q == std::string::npos ? url : url.substr(0, q) + "?[removed]";
            i = end;
            continue;
        }
        if (at("Bearer ") || at("bearer ")) {
            // 7 is the length of "Bearer " with its space; copying from the text keeps the
            // original case.
            out += text.substr(i, 7) + "[removed]";
            i += 7;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
                ++i;
            }
            continue;
        }
        // For "token=abc&x=1" the output already holds "token" at the '=', so the value up to '&'
        // is replaced: "token=[removed]&x=1".
        if ((text[i] == '=' || text[i] == ':') && endsWithSecretWord(out)) {
            out.push_back(text[i++]);
            while (i < text.size() && text[i] == ' ') {
                out.push_back(text[i++]);
            }
            std::size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
                   text[end] != '&' && text[end] != ',' && text[end] != ';') {
                ++end;
            }
            // An empty value, as in "token=&x=1", gets no marker.
            if (end > i) {
                out += "[removed]";
                i = end;
            }
            continue;
        }
        // A run counts only from the start of a word. This also means a run found too short is not
        // measured again from its second digit, since that digit has an alphanumeric character
        // before it.
        if (isHex(text[i]) && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            std::size_t end = i;
            while (end < text.size() && isHex(text[end])) {
                ++end;
            }
            // 32 hex digits and more: a digest, a key or a signature.
            if (end - i >= 32 &&
                (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])))) {
                out += "[removed]";
                i = end;
                continue;
            }
        }
        // Anything no rule has taken is copied one character at a time, so each pass of the loop
        // moves forward.
        out.push_back(text[i++]);
    }
    return out;
}

void Tracker::setSink(Sink sink) {
    state().sink = std::move(sink);
}
void Tracker::setRandom(std::function<double()> random) {
    state().random = std::move(random);
}
void Tracker::setSendAll(bool sendAll) {
    state().sendAll = sendAll;
}
void Tracker::setClientFactory(ClientFactory factory) {
    state().factory = std::move(factory);
}
bool Tracker::created() {
    return state().client != nullptr;
}
void Tracker::closeClient() {
    // Sink, factory and property id stay, so the next event makes a fresh client.
    state().client.reset();
}

void Tracker::reset() {
    auto& s = state();
    s.client.reset();
    s.sink = {};
    s.random = {};
    s.factory = {};
    s.sendAll = false;
    // With the property id empty, getInstance gives null until a new id is set.
    propertyID.get().clear();
}

} // namespace rinkmash

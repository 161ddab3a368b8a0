#pragma once

#include "platform/net/HttpClient.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace baseutils {
class DataStorage;
}
namespace platform::services {
class Config;
}
namespace veske {
class AUserData;
}

namespace rinkmash {

// The client of the install-reward web service: it registers the device under an encrypted device id,
// opens the registration page the service returns, asks for the state of the offer and keeps the
// credit once the service reports the registration as completed. Its five states live in the store
// "tallyhop" and carry the offer across runs.
//
// The service's replies are not signed, so the connection is what vouches for them: requests go over
// verified https only, without redirects, with a capped reply, and every reply is checked for its
// types before anything is stored. The account secrets come from the configuration file's
// "tallyhop" section (a file only its owner can read) and never reach a log or analytics. At most one
// request of each kind is in flight; a registration reply counts only while its request is the one in
// flight in state 1, and no registration is sent once a credit was reported.
class Tallyhop {
public:
    static constexpr int UNINITIALIZED_STATE = 0;
    static constexpr int SENDING_USER_ID_STATE = 1;
    static constexpr int CREATING_USER_STATE = 2;
    static constexpr int READY_TO_CLAIM_STATE = 3;
    static constexpr int COMPLETED_STATE = 4;

    static constexpr const char* STORE_ID = "tallyhop";
    static constexpr const char* CONFIG_SECTION = "tallyhop";
    static constexpr const char* CONTENT_PATH = "/api/advertisement/content";
    static constexpr const char* NEW_USER_PATH = "/api/advertisement/newuser";
    static constexpr const char* AUTH_HEADER = "X-HTTP-AUTH-TOKEN";
    // An exchange in which no byte moved for this long is given up, however long it has run.
    static constexpr long IDLE_TIMEOUT_MS = 300000;
    // The whole exchange, however steadily the reply moves: a server that trickles is cut as well.
    static constexpr long TIMEOUT_MS = 300000;
    static constexpr long CONNECT_TIMEOUT_MS = 10000;
    // The shortest limits the configuration may set.
    static constexpr long MIN_TIMEOUT_MS = 100;
    static constexpr std::size_t MAX_REPLY_BYTES = 64 * 1024;
    // A credit outside [1, MAX_CREDIT] is a malformed reply.
    static constexpr int MAX_CREDIT = 100000;
    static constexpr const char* SINGLETON_ERROR = "Only one instance of Tallyhop allowed.";

    // The account and the service, from the configuration.
    struct Settings {
        std::string baseUrl;       // "https://host[:port]", the paths are appended
        std::string login;         // decimal digits
        std::string encryptionKey; // 16 hexadecimal digits, whose characters are the AES key
        std::string signingKey;    // letters and digits, the HMAC key
        // Hosts whose registration page may be opened; empty: the base address's host only.
        std::vector<std::string> pageHosts;
        // Authorities to trust instead of the system's (a PEM file); empty: the system's.
        std::string caFile;
        long idleTimeoutMs = IDLE_TIMEOUT_MS;
        long timeoutMs = TIMEOUT_MS;

        // Whether all four account values are there and well formed, with an https base address.
        bool usable() const;
        // The section "tallyhop", given only from a file that only its owner can read. What is
        // wrong with it is logged by name, never by value.
        static Settings fromConfig(const platform::services::Config& config);
    };

    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The run's client, made on first use from the current configuration and the shared HTTP client.
    static Tallyhop& getInstance();
    // Drops the client of getInstance (tests; the end of a run). Requests in flight are cancelled.
    static void resetInstance();

    // Throws IllegalOperationError SINGLETON_ERROR while another one lives.
    Tallyhop(Settings settings, platform::net::HttpClient& http);
    ~Tallyhop();
    Tallyhop(const Tallyhop&) = delete;
    Tallyhop& operator=(const Tallyhop&) = delete;

    int advertState() const;
    int getReward() const;
    // Credit 0 and state 4, flushed.
    void setRewardClaimed();
    // Pays the stored credit once: in state 3 with a credit, `pay` credits the wallet (the credit as
    // argument), and the cleared credit and state 4 reach the device in the same commit as the user
    // data that holds the wallet. False, paying nothing, in any other case. A crash at any moment leaves
    // either the credit unpaid and still stored or paid and cleared.
    bool claimReward(veske::AUserData& userData, const std::function<void(int credit)>& pay);

    // The first two letters of the device's first language, "en" when it gives none.
    static std::string language();
    // Asks for the offer; nothing while a content request is in flight.
    void getContent();
    // The registration request; never in states 3 and 4, nothing more while one is in flight. State 1
    // is stored once the request has been tried.
    void newUser(int platform = 0);

    // The signed text: the fields sorted by name ignoring case, each as "name=value;", values raw.
    static std::string getHMACHash(const Fields& fields);
    // The 64 lower-case hex digits of HMAC-SHA256 of the signed text under the signing key.
    static std::string sign(const Fields& fields, const std::string& signingKey);
    // Base64 of a fresh random vector, then Base64 of the id zero-filled to whole blocks and encrypted
    // with AES-128-CBC under the key's characters. Throws when no random vector can be had.
    static std::string zakoduj(const std::string& text, const std::string& key);

    // A reply's body, checked before anything is stored: the fields handed on (an Object holding only
    // the checked fields, each of its type), or why the reply is refused (then `fields` is undefined).
    struct CheckedReply {
        platform::Value fields;
        std::string fault;
    };
    // The offer: "active" (a Boolean), optional "title" and "info" (texts), "action" and "credit"
    // (whole numbers, a credit of 1 to MAX_CREDIT when the action is 3).
    static CheckedReply checkContentReply(const std::string& body);
    // The registration: "url" and "access", both texts.
    static CheckedReply checkNewUserReply(const std::string& body);

    bool advertAvailable() const { return _advertAvailable; }
    bool advertLoading() const { return _advertLoading; }
    const std::string& advertTitle() const { return _advertTitle; }
    const std::string& advertMessage() const { return _advertMessage; }
    bool usable() const { return _settings.usable(); }
    bool contentInFlight() const { return _contentRequest.has_value(); }
    bool newUserInFlight() const { return _newUserRequest.has_value(); }

    // (state, reply) after a reply was handled.
    platform::Signal<int, platform::Value> onMsgReceived_Sig;
    // A request failed or its reply was refused: nothing changed but the loading flag.
    platform::Signal<> onRequestFailed_Sig;

private:
    enum class Kind { Content, NewUser };

    std::optional<platform::net::HttpRequest> buildRequest(Kind kind, int platform);
    void onReply(Kind kind, platform::net::HttpClient::RequestId id, const platform::net::HttpResult& result);
    void onContentReply(const platform::Value& reply);
    bool onNewUserReply(const platform::Value& reply);
    void failed(Kind kind, const std::string& why);
    bool pageAllowed(const std::string& url) const;
    void write(const std::string& key, platform::Value value);
    void flush();

    Settings _settings;
    platform::net::HttpClient& _http;
    std::unique_ptr<baseutils::DataStorage> _store;
    std::optional<platform::net::HttpClient::RequestId> _contentRequest;
    std::optional<platform::net::HttpClient::RequestId> _newUserRequest;
    bool _advertAvailable = false;
    bool _advertLoading = false;
    std::string _advertTitle;
    std::string _advertMessage;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace rinkmash

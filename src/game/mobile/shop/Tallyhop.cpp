/*
 * Runs an offer with a remote service: it fetches the offer's content, registers this install and
 * pays a reward into the user's data. The stored state moves from uninitialized to sending-user-id
 * (newUser), creating-user (an accepted registration reply), ready-to-claim (a content reply with
 * action 3) and completed (claimReward or setRewardClaimed). buildRequest encrypts the install id
 * and signs the fields. onReply checks the transport result, then types and ranges, before a
 * handler may change the store. State, reward and install id live in that store; the loading flag,
 * title and message are plain members.
 */
#include "game/mobile/shop/Tallyhop.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "baseutils/logger/Logger.hpp"
#include "platform/app/SystemLanguages.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/error/Error.hpp"
#include "platform/net/FormUrlEncoding.hpp"
#include "platform/services/Config.hpp"
#include "platform/state/RunState.hpp"
#include "veske/userdata/AUserData.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace rinkmash {

using platform::crypto::Crypto;
using platform::net::HttpRequest;
using platform::net::HttpResult;

namespace {

constexpr const char* kLog = "Tallyhop";
// Keys of the stored values; renaming one would leave behind whatever is already saved under the
// old name.
constexpr const char* kUuid = "uuid";
constexpr const char* kAccess = "access";
constexpr const char* kRedirectUrl = "redirectURL";
constexpr const char* kClaimed = "claimed";
constexpr const char* kState = "state";
constexpr const char* kReward = "reward";

// The instance of the run and the one alive, if any.
struct Instances {
    Tallyhop* living = nullptr;
    std::unique_ptr<Tallyhop> instance;
};
Instances& instances() {
    return platform::RunState::current().get<Instances>();
}

// False for an empty text, so a missing setting does not pass. Characters are taken as unsigned
// char because the ctype predicates are undefined for negative values other than EOF.
bool allOf(const std::string& s, int (*pred)(int)) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [&](unsigned char c) { return pred(c) != 0; });
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The host of an https address, lower case; empty when it is not one or names a user.
std::string httpsHost(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.rfind(scheme, 0) != 0 || !platform::UrlOpener::isSafeWebUrl(url)) {
        return {};
    }
    const std::size_t start = scheme.size();
    // The authority ends at the first "/", "?" or "#", so an "@" or ":" further on in a path or
    // query is not mistaken for part of it.
    const std::size_t end = url.find_first_of("/?#", start);
    const std::string authority =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) {
        return {};
    }
    // The port is cut off, so hosts are compared without it: the authority "Shop:8443" gives
    // "shop".
    const std::string host = authority.substr(0, authority.find(':'));
    return lower(host);
}

std::int64_t nowEpochMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// The encryption key is checked as text: its count of characters must equal the AES-128 key size,
// and zakoduj passes those characters on as the key without decoding the hex digits.
bool Tallyhop::Settings::usable() const {
    return !httpsHost(baseUrl).empty() && allOf(login, &isdigit) &&
           encryptionKey.size() == Crypto::AES128_KEY && allOf(encryptionKey, &isxdigit) &&
           allOf(signingKey, &isalnum);
}

Tallyhop::Settings Tallyhop::Settings::fromConfig(const platform::services::Config& config) {
    const auto section = config.secretSection(CONFIG_SECTION);
    Settings s;
    // With no section the settings keep their defaults and nothing is logged; the warnings below
    // are for a section that is present but unfit.
    if (section.empty()) {
        return s;
    }
    s.baseUrl = section.getString("baseUrl");
    // Trailing slashes go because buildRequest appends a path constant directly to this address.
    while (!s.baseUrl.empty() && s.baseUrl.back() == '/') {
        s.baseUrl.pop_back();
    }
    s.login = section.getString("login");
    s.encryptionKey = section.getString("encryptionKey");
    s.signingKey = section.getString("signingKey");
    s.pageHosts = section.getStringList("pageHosts");
    s.caFile = section.getString("caFile");
    s.idleTimeoutMs = section.getInt("idleTimeoutMs", static_cast<int>(IDLE_TIMEOUT_MS),
                                     static_cast<int>(MIN_TIMEOUT_MS), static_cast<int>(IDLE_TIMEOUT_MS));
    s.timeoutMs = section.getInt("timeoutMs", static_cast<int>(TIMEOUT_MS), static_cast<int>(MIN_TIMEOUT_MS),
                                 static_cast<int>(TIMEOUT_MS));
    // The warnings name the setting keys but not their values, which come from the secret section
    // and must stay out of the log.
    if (httpsHost(s.baseUrl).empty()) {
        baseutils::Logger::logWarn(
            kLog, "the service's address \"baseUrl\" is not an https address; the offer is off");
    } else if (!s.usable()) {
        baseutils::Logger::logWarn(kLog,
                                   "the account values \"login\", \"encryptionKey\" and \"signingKey\" are "
                                   "missing or malformed; the offer is off");
    }
    return s;
}

Tallyhop& Tallyhop::getInstance() {
    if (!instances().instance) {
        // The configuration is read once, when the instance is made; changed settings take effect
        // after resetInstance().
        instances().instance = std::make_unique<Tallyhop>(
            Settings::fromConfig(platform::services::Config::current()), platform::net::HttpClient::shared());
    }
    return *instances().instance;
}

void Tallyhop::resetInstance() {
    instances().instance.reset();
}

Tallyhop::Tallyhop(Settings settings, platform::net::HttpClient& http)
    : _settings(std::move(settings)), _http(http) {
    // Checked before the store is opened, so two instances do not work on the same STORE_ID at
    // once.
    if (instances().living != nullptr) {
        throw platform::IllegalOperationError(SINGLETON_ERROR);
    }
    _store = std::make_unique<baseutils::DataStorage>(STORE_ID);
    _store->addDefaultValue(kUuid, platform::Value::null());
    _store->addDefaultValue(kAccess, platform::Value::null());
    _store->addDefaultValue(kRedirectUrl, platform::Value::null());
    _store->addDefaultValue(kClaimed, false);
    _store->addDefaultValue(kState, UNINITIALIZED_STATE);
    _store->addDefaultValue(kReward, 0);
    const platform::Value state = _store->get(kState);
    // Comparing the number with its integer form refuses fractions: 2.5 differs from 2 and is
    // reset. The later code reads the state with asInt() and relies on this check.
    if (!state.isNumber() || state.asNumber() != state.asInt() || state.asInt() < UNINITIALIZED_STATE ||
        state.asInt() > COMPLETED_STATE) {
        _store->resetDamaged(kState, "not a state of the offer");
    }
    const platform::Value reward = _store->get(kReward);
    // Keeps the stored reward within 0 to MAX_CREDIT, since claimReward pays whatever is found
    // here.
    if (!reward.isNumber() || reward.asNumber() != reward.asInt() || reward.asInt() < 0 ||
        reward.asInt() > MAX_CREDIT) {
        _store->resetDamaged(kReward, "not a credit of the offer");
    }
    const platform::Value uuid = _store->get(kUuid);
    // The id is made once and flushed at once, so that later requests keep naming the same
    // install. A stored id is left as it is.
    if (!uuid.isString() || uuid.asString().empty()) {
        _store->set(kUuid, Crypto::uuidV4() + "_" + std::to_string(nowEpochMillis()));
        flush();
    }
    // Set last, so a constructor that throws leaves no pointer to an object that was never
    // finished.
    instances().living = this;
}

Tallyhop::~Tallyhop() {
    *_alive = false;
    for (const auto& id : {_contentRequest, _newUserRequest}) {
        if (id) {
            _http.cancel(*id);
        }
    }
    // Clears the mark only if it points to this object.
    if (instances().living == this) {
        instances().living = nullptr;
    }
}

int Tallyhop::advertState() const {
    return _store->get(kState).asInt();
}

int Tallyhop::getReward() const {
    return _store->get(kReward).asInt();
}

// Changes the store without saving it. Callers write the fields that belong together, such as
// state and reward, before one save covers them.
void Tallyhop::write(const std::string& key, platform::Value value) {
    _store->set(key, std::move(value));
}

void Tallyhop::flush() {
    // A failed write is reported by the store and made again by its next save.
    _store->save();
}

void Tallyhop::setRewardClaimed() {
    write(kReward, 0);
    write(kState, COMPLETED_STATE);
    flush();
}

// Pays at most once per ready state. The store is marked completed before pay runs, so a nested
// call made from inside pay finds a credit of 0 and returns false.
bool Tallyhop::claimReward(veske::AUserData& userData, const std::function<void(int)>& pay) {
    const int credit = getReward();
    if (advertState() != READY_TO_CLAIM_STATE || credit <= 0) {
        return false;
    }
    // Named to the user data before anything changes. This method does not call flush() itself;
    // saving is left to flushData() below.
    userData.commitAlongWith(STORE_ID);
    write(kReward, 0);
    write(kState, COMPLETED_STATE);
    try {
        pay(credit);
    } catch (...) {
        // A payment that throws puts the reward and the ready state back, so the claim can be
        // tried again, and the caller still gets the error.
        write(kReward, credit);
        write(kState, READY_TO_CLAIM_STATE);
        throw;
    }
    // Kept outside the try block: once pay has returned, an error while saving must not reopen the
    // claim, or the same credit could be paid twice.
    userData.flushData();
    return true;
}

std::string Tallyhop::language() {
    const auto languages = platform::systemLanguages();
    if (languages.empty()) {
        return "en";
    }
    // "pl-PL" gives "pl". A tag that is shorter than two characters or does not begin with two
    // lower-case letters, such as "PL", falls back to "en".
    const std::string two = languages.front().substr(0, 2);
    const bool letters = two.size() == 2 && std::islower(static_cast<unsigned char>(two[0])) &&
                         std::islower(static_cast<unsigned char>(two[1]));
    return letters ? two : "en";
}

// Returns the text to be signed, not a hash. Fields are sorted by name without regard to case, so
// the order in which buildRequest adds them does not matter: timestamp=5, login=7, lang=en gives
// "lang=en;login=7;timestamp=5;". The stable sort keeps names that differ only in case in their
// given order.
std::string Tallyhop::getHMACHash(const Fields& fields) {
    Fields sorted = fields;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return lower(a.first) < lower(b.first); });
    std::string text;
    for (const auto& [name, value] : sorted) {
        text += name + "=" + value + ";";
    }
    return text;
}

std::string Tallyhop::sign(const Fields& fields, const std::string& signingKey) {
    return Crypto::hexLower(Crypto::hmacSha256(signingKey, getHMACHash(fields)));
}

std::string Tallyhop::zakoduj(const std::string& text, const std::string& key) {
    std::string plain = text;
    // Rounds the length up to whole blocks with zero bytes, because the cipher call adds no
    // padding of its own. With 16-byte blocks a 50-byte text becomes 64 bytes, while a 32-byte one
    // stays as it is.
    plain.resize((plain.size() + Crypto::AES_BLOCK - 1) / Crypto::AES_BLOCK * Crypto::AES_BLOCK, '\0');
    // A fresh vector per call makes the same id encrypt differently each time. It is sent in front
    // of the ciphertext because decryption needs it.
    const std::string iv = Crypto::secureRandom(Crypto::AES_BLOCK);
    return Crypto::base64(iv) + Crypto::base64(Crypto::aes128CbcEncryptNoPad(key, iv, plain));
}

std::optional<HttpRequest> Tallyhop::buildRequest(Kind kind, int platform) {
    if (!_settings.usable()) {
        return std::nullopt;
    }
    Fields fields{
        {"timestamp", std::to_string(nowEpochMillis())}, {"login", _settings.login}, {"lang", language()}};
    try {
        fields.emplace_back("email", zakoduj(_store->get(kUuid).asString(), _settings.encryptionKey));
    } catch (const std::exception&) {
        // No random vector, no request: a predictable one would give the id away.
        baseutils::Logger::logWarn(kLog, "the device id could not be encrypted; the request is not sent");
        return std::nullopt;
    }
    // Must come before the address and the signature are built, since both have to cover the same
    // fields.
    if (kind == Kind::NewUser) {
        fields.emplace_back("platform", std::to_string(platform));
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    // The address carries the fields URL-encoded, while the signature below is made over their raw
    // values. Encoding them before signing would change the signed text.
    request.url = _settings.baseUrl + (kind == Kind::Content ? CONTENT_PATH : NEW_USER_PATH) + "?" +
                  platform::net::FormUrlEncoding::encode(fields);
    request.headers = {{"Content-Type", "application/json"},
                       {AUTH_HEADER, sign(fields, _settings.signingKey)},
                       {"Accept", "application/json"}};
    request.httpsOnly = true;
    request.caFile = _settings.caFile;
    // Connecting may not take longer than the idle limit, so a shorter configured idle limit
    // shortens this wait too.
    request.connectTimeoutMs = std::min(CONNECT_TIMEOUT_MS, _settings.idleTimeoutMs);
    // Idle and total are apart: a reply that keeps moving is not cut by the idle limit, a stalled one
    // does not wait for the total.
    request.idleTimeoutMs = _settings.idleTimeoutMs;
    request.timeoutMs = _settings.timeoutMs;
    // Bounds how much of a reply is accepted, whatever length the service sends.
    request.maxReplyBytes = MAX_REPLY_BYTES;
    return request;
}

void Tallyhop::getContent() {
    // One content request at a time; a second call while one is running is ignored, so onReply
    // needs no id to match content replies.
    if (_contentRequest) {
        return;
    }
    auto request = buildRequest(Kind::Content, 0);
    if (!request) {
        _advertLoading = false;
        return;
    }
    _advertLoading = true;
    // The callback holds a weak reference, so it does not prolong the life of what it watches; an
    // expired one means the object is gone and the reply is dropped.
    std::weak_ptr<bool> alive = _alive;
    _contentRequest = _http.send(std::move(*request), [this, alive](const HttpResult& r) {
        if (!alive.expired()) {
            onReply(Kind::Content, 0, r);
        }
    });
}

void Tallyhop::newUser(int platform) {
    const int state = advertState();
    // A ready or completed offer must not be registered again, as that would overwrite its state.
    // From creating-user a new registration is allowed and moves the state back to
    // sending-user-id.
    if (state == READY_TO_CLAIM_STATE || state == COMPLETED_STATE || _newUserRequest) {
        return;
    }
    if (auto request = buildRequest(Kind::NewUser, platform)) {
        std::weak_ptr<bool> alive = _alive;
        // The request id exists only once send() has returned, after the callback was built, so
        // both share this cell and the callback reads the id later.
        auto id = std::make_shared<platform::net::HttpClient::RequestId>(0);
        *id = _http.send(std::move(*request), [this, alive, id](const HttpResult& r) {
            if (!alive.expired()) {
                onReply(Kind::NewUser, *id, r);
            }
        });
        _newUserRequest = *id;
    }
    // onNewUserReply accepts a reply in this state alone, so the change has to be in place before
    // the reply is handled.
    write(kState, SENDING_USER_ID_STATE);
    flush();
}

void Tallyhop::failed(Kind kind, const std::string& why) {
    baseutils::Logger::logWarn(kLog, "the {0} request failed: {1}",
                               kind == Kind::Content ? "content" : "registration", why);
    // Cleared before the signal, so listeners already see that loading has ended. The stored state
    // is not touched, which leaves a failed registration in sending-user-id, where newUser may be
    // called again.
    if (kind == Kind::Content) {
        _advertLoading = false;
    }
    onRequestFailed_Sig.dispatch();
}

void Tallyhop::onReply(Kind kind, platform::net::HttpClient::RequestId id, const HttpResult& result) {
    if (kind == Kind::Content) {
        // The pending id is cleared before any handler runs, so a listener can start the next
        // request from within its signal.
        _contentRequest.reset();
    } else {
        // A registration reply whose id is not the pending one is ignored without a failure
        // signal.
        if (!_newUserRequest || *_newUserRequest != id) {
            return;
        }
        _newUserRequest.reset();
    }
    if (!result.ok()) {
        // The error text of the transport never holds the address, the headers or the reply.
        failed(kind, result.kind == HttpResult::Kind::HttpStatus
                         ? "status " + std::to_string(result.status)
                         : std::string(HttpResult::kindName(result.kind)));
        return;
    }
    const CheckedReply checked =
        kind == Kind::Content ? checkContentReply(result.body) : checkNewUserReply(result.body);
    if (!checked.fault.empty()) {
        failed(kind, checked.fault);
        return;
    }
    if (kind == Kind::Content) {
        onContentReply(checked.fields);
        return;
    }
    if (!onNewUserReply(checked.fields)) {
        failed(kind, "the registration reply was refused");
    }
}

namespace {

// The body as one JSON object, or a discarded value.
nlohmann::ordered_json replyObject(const std::string& body) {
    // Parsed without exceptions: a parse error's text can quote the reply.
    auto json = nlohmann::ordered_json::parse(body, nullptr, false);
    // Parse failures, arrays and bare values all come back as discarded, so callers need a single
    // check.
    return json.is_object() ? json : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
}

// A checked field as the game's value: a Boolean, a whole number or a text.
platform::Value replyField(const nlohmann::ordered_json& v) {
    if (v.is_boolean()) {
        return platform::Value(v.get<bool>());
    }
    if (v.is_number_integer()) {
        return platform::Value(static_cast<double>(v.get<std::int64_t>()));
    }
    // What is neither Boolean nor integer must be a string by now, as get throws on other types;
    // call this only for fields whose type was checked.
    return platform::Value(v.get<std::string>());
}

Tallyhop::CheckedReply refused(std::string why) {
    // The non-empty text is what marks a refusal, since onReply tests fault and not the fields.
    return Tallyhop::CheckedReply{platform::Value(), std::move(why)};
}

} // namespace

Tallyhop::CheckedReply Tallyhop::checkContentReply(const std::string& body) {
    const auto json = replyObject(body);
    if (json.is_discarded()) {
        return refused("the reply is not a JSON object");
    }
    // Absent optional fields pass, but one that is present with null does not, since null is
    // neither a string nor an integer. Only "active" is required.
    auto isString = [&](const char* k) { return !json.contains(k) || json[k].is_string(); };
    auto isInteger = [&](const char* k) { return !json.contains(k) || json[k].is_number_integer(); };
    const bool typed = json.contains("active") && json["active"].is_boolean() && isString("title") &&
                       isString("info") && isInteger("action") && isInteger("credit");
    if (!typed) {
        return refused("the reply's fields are not of their types");
    }
    // A whole number beyond 64 bits (an unsigned one past the signed range included) is out of range
    // like any other too large one, rather than wrapped into a small or negative one.
    auto whole = [&](const char* k) -> std::optional<std::int64_t> {
        if (!json.contains(k)) {
            return std::int64_t(0);
        }
        if (json[k].is_number_unsigned() && json[k].get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
            return std::nullopt;
        }
        return json[k].get<std::int64_t>();
    };
    const auto action = whole("action");
    const auto credit = whole("credit");
    const bool action3 = json.contains("action") && action == 3;
    // Action 3 leads to a payment, so its credit must be at least 1; an absent credit counts as 0
    // and is refused. With other actions zero and negative credits pass within the limits below.
    if (action3 && (!credit || *credit < 1 || *credit > MAX_CREDIT)) {
        return refused("the reply's credit is out of range");
    }
    if (!credit || *credit < -MAX_CREDIT || *credit > MAX_CREDIT) {
        return refused("the reply's credit is out of range");
    }
    if (!action || *action < -MAX_CREDIT || *action > MAX_CREDIT) {
        return refused("the reply's action is out of range");
    }
    // The reply handed on holds only the checked fields, whatever else the service sent.
    platform::Value reply = platform::Value::object();
    for (const char* key : {"active", "title", "info", "action", "credit"}) {
        if (json.contains(key)) {
            reply.set(key, replyField(json[key]));
        }
    }
    return CheckedReply{reply, {}};
}

Tallyhop::CheckedReply Tallyhop::checkNewUserReply(const std::string& body) {
    const auto json = replyObject(body);
    if (json.is_discarded()) {
        return refused("the reply is not a JSON object");
    }
    // Only presence and type are checked here; whether the address may be opened is decided in
    // onNewUserReply.
    if (!json.contains("url") || !json["url"].is_string() || !json.contains("access") ||
        !json["access"].is_string()) {
        return refused("the reply's fields are not of their types");
    }
    platform::Value reply = platform::Value::object();
    reply.set("access", replyField(json["access"]));
    reply.set("url", replyField(json["url"]));
    return CheckedReply{reply, {}};
}

void Tallyhop::onContentReply(const platform::Value& reply) {
    _advertLoading = false;
    _advertAvailable = reply.get("active").asBool();
    // An inactive reply keeps the previous title and message, while an active one without them
    // sets them to empty.
    if (_advertAvailable) {
        _advertTitle = reply.get("title").isString() ? reply.get("title").asString() : std::string();
        _advertMessage = reply.get("info").isString() ? reply.get("info").asString() : std::string();
    }
    const platform::Value action = reply.get("action");
    if (action.isNumber() && action.asInt() == 3) {
        // The reward is accepted only after a registration. A repeated action 3 finds the state
        // already moved on and returns without a signal, so it neither replaces an unclaimed
        // reward nor revives a completed offer.
        if (advertState() != CREATING_USER_STATE) {
            return;
        }
        // State and reward are written and flushed before the signal, so a listener can call
        // claimReward straight away.
        write(kState, READY_TO_CLAIM_STATE);
        write(kReward, reply.get("credit").asInt());
        flush();
        onMsgReceived_Sig.dispatch(READY_TO_CLAIM_STATE, reply);
        return;
    }
    onMsgReceived_Sig.dispatch(advertState(), reply);
}

bool Tallyhop::pageAllowed(const std::string& url) const {
    const std::string host = httpsHost(url);
    // Without this test an unusable page address and an unusable base address would both give ""
    // and compare as equal.
    if (host.empty()) {
        return false;
    }
    if (_settings.pageHosts.empty()) {
        return host == httpsHost(_settings.baseUrl);
    }
    // Entries are bare host names matched whole, without regard to case: "shop" admits "SHOP" but
    // not "a.shop".
    return std::any_of(_settings.pageHosts.begin(), _settings.pageHosts.end(),
                       [&](const std::string& h) { return lower(h) == host; });
}

bool Tallyhop::onNewUserReply(const platform::Value& reply) {
    // A registration is accepted once: after the first accepted reply the state is creating-user,
    // and a further reply is refused. Each refusal in this method comes before any write, so the
    // store stays unchanged.
    if (advertState() != SENDING_USER_ID_STATE) {
        return false;
    }
    const platform::Value url = reply.get("url");
    const platform::Value access = reply.get("access");
    if (!url.isString() || !access.isString() || !pageAllowed(url.asString())) {
        return false;
    }
    // The access token is a credential of the user's offer that nothing reads again: it is not kept.
    write(kRedirectUrl, url);
    write(kState, CREATING_USER_STATE);
    // Saved before the page opens, so the step is kept even if the player does not return to the
    // running game.
    flush();
    platform::UrlOpener::open(url.asString());
    onMsgReceived_Sig.dispatch(CREATING_USER_STATE, reply);
    return true;
}

} // namespace rinkmash

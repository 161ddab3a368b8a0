/*
 * Runs HTTP transfers on libcurl's multi interface from a polling loop. A request becomes a
 * heap-allocated Transfer, kept in a map by id, whose easy handle is registered with the multi
 * handle; a refused request takes the same route without being registered. Pumping lets libcurl
 * progress, turns finished, stalled and refused entries into results, moves them out of the map
 * and then runs the callbacks. An easy handle has to leave the multi handle before its Transfer is
 * destroyed, an order that cancelling, finishing and tearing down keep. The remaining functions
 * tie one shared client to the frame signal.
 */
#include "platform/net/HttpClient.hpp"

#include "platform/app/App.hpp"
#include "platform/app/ErrorBoundary.hpp"
#include "platform/state/RunState.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace platform::net {

const char* HttpResult::kindName(Kind kind) {
    switch (kind) {
    case Kind::Ok:
        return "ok";
    case Kind::HttpStatus:
        return "http status";
    case Kind::Network:
        return "network";
    case Kind::Tls:
        return "tls";
    case Kind::Timeout:
        return "timeout";
    case Kind::TooLarge:
        return "reply too large";
    case Kind::CannotStart:
        return "cannot start";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

// libcurl holds raw pointers to this object, its request body and its header list, so it stays at
// one heap address while its unique_ptr moves from send() to the map and on to pump()'s list.
struct HttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    Callback callback;
    HttpResult result;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    // Refused before a transfer could start: delivered on the next pump.
    bool refused = false;
    // The idle limit (0: none), how many bytes had moved when last looked at, and when that changed.
    std::chrono::milliseconds idleLimit{0};
    curl_off_t moved = 0;
    std::chrono::steady_clock::time_point lastMoved;

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list. It must have left
        // the multi handle by now.
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

namespace {

void globalInit() {
    // The static local runs this once per process, however many clients are made, and the
    // constructor calls it before making its multi handle.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

HttpResult::Kind kindOf(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpResult::Kind::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
        return HttpResult::Kind::Tls;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
        return HttpResult::Kind::CannotStart;
    // An unresolved host, a refused connection or a reset ends up here.
    default:
        return HttpResult::Kind::Network;
    }
}

// Every byte of the exchange so far: the request's body, the reply's headers and body.
curl_off_t bytesMoved(CURL* easy) {
    curl_off_t down = 0;
    curl_off_t up = 0;
    // The header size is written through a long*, the two sizes above through a curl_off_t*. The
    // call is variadic, so the variable types must match what each info expects.
    long headers = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(easy, CURLINFO_HEADER_SIZE, &headers);
    return down + up + headers;
}

} // namespace

namespace {
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    const std::size_t n = size * count;
    // Tested before appending, so the body never grows past the limit and a reply of exactly
    // maxBytes passes. With 65536 allowed and 65000 held, a chunk of 536 fits and one of 537 stops
    // the transfer.
    if (t->result.body.size() + n > t->maxBytes) {
        // The short return makes libcurl report a write error, which kindOf() would class as
        // Network; finish() looks at this flag first.
        t->tooLarge = true;
        return 0; // stops the transfer
    }
    t->result.body.append(data, n);
    return n;
}
} // namespace

HttpClient::HttpClient() {
    globalInit();
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Handles leave the multi handle before clear() destroys them, and the multi handle goes last.
    // Refused entries were not added to it. Callbacks still pending are dropped without being
    // called.
    for (auto& [id, t] : _transfers) {
        if (t->easy != nullptr && !t->refused) {
            curl_multi_remove_handle(static_cast<CURLM*>(_multi), t->easy);
        }
    }
    _transfers.clear();
    if (_multi != nullptr) {
        curl_multi_cleanup(static_cast<CURLM*>(_multi));
    }
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Callback callback) {
    // Ids start at 1 and rise, so walking the map visits requests in the order they were sent.
    const RequestId id = ++_lastId;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->callback = std::move(callback);
    t->maxBytes = request.maxReplyBytes;
    // CURLOPT_POSTFIELDS does not copy, so the bytes must live in the Transfer until the exchange
    // ends.
    t->requestBody = std::move(request.body);

    // Files the request as already failed, so pump() delivers it like the others. It moves t away,
    // so the caller must return at once.
    auto refuse = [&](const char* why) {
        t->refused = true;
        t->result.kind = HttpResult::Kind::CannotStart;
        t->result.error = why;
        _transfers.emplace(id, std::move(t));
        return id;
    };
    if (_multi == nullptr) {
        return refuse("no transfer engine");
    }
    if (!isWebAddress(request.url)) {
        return refuse("not an http or https address");
    }
    if (request.httpsOnly && request.url.rfind("https://", 0) != 0) {
        return refuse("not an https address");
    }
    t->easy = curl_easy_init();
    if (t->easy == nullptr) {
        return refuse("no transfer could be made");
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Holds libcurl itself to the schemes accepted by the checks above.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, request.httpsOnly ? "https" : "http,https");
    // A 3xx reply is therefore delivered as HttpStatus.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals, which belong to the whole process, for its time-outs.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to name the host, on top of the chain check above.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    // The transfer library's own low-speed check counts whole seconds and an average speed, so a slow
    // reply that keeps moving could be cut and a stall noticed seconds late; pump() watches instead.
    t->idleLimit = std::chrono::milliseconds(std::max(0L, request.idleTimeoutMs));
    // The idle clock starts here, so time spent connecting counts against the limit. A negative
    // limit was raised to 0 above, which turns the check off.
    t->lastMoved = std::chrono::steady_clock::now();
    if (!request.caFile.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, request.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    // The loopback never goes through a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    switch (request.method) {
    case HttpRequest::Method::Head:
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        break;
    case HttpRequest::Method::Post:
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
        // The explicit size lets the body contain zero bytes; without it libcurl would measure the
        // text with strlen.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
        break;
    case HttpRequest::Method::Get:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
    }
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        // The list copies the text, so the temporary line may go out of scope.
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    if (request.method == HttpRequest::Method::Post) {
        // No "100-continue" round trip before the body.
        t->headers = curl_slist_append(t->headers, "Expect:");
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &appendBody);
    // Still valid after t moves into the map, because moving a unique_ptr leaves the object where
    // it is.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // pump() uses this id to find the Transfer belonging to a finished handle.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    // On failure the easy handle stays in the Transfer, but the refused flag keeps cancel() and
    // the destructor from removing it from a multi handle it never joined.
    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), e) != CURLM_OK) {
        return refuse("the transfer could not be started");
    }
    _transfers.emplace(id, std::move(t));
    return id;
}

bool HttpClient::cancel(RequestId id) {
    // A request that pump() has already collected is no longer in the map: cancelling it from
    // another callback of the same pump returns false and its own callback still runs.
    auto it = _transfers.find(id);
    if (it == _transfers.end()) {
        return false;
    }
    if (it->second->easy != nullptr && !it->second->refused) {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), it->second->easy);
    }
    _transfers.erase(it);
    return true;
}

void HttpClient::finish(Transfer& t, int codeValue) {
    const auto code = static_cast<CURLcode>(codeValue);
    long status = 0;
    // The status stays 0 when no response line arrived, and is kept even if the exchange failed
    // later.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.result.status = status;
    if (code == CURLE_OK) {
        // The body is kept for other statuses too, so a caller can read the text sent with a 404.
        t.result.kind = status >= 200 && status < 300 ? HttpResult::Kind::Ok : HttpResult::Kind::HttpStatus;
    } else if (t.tooLarge) {
        t.result.kind = HttpResult::Kind::TooLarge;
        t.result.error = "the reply was longer than allowed";
        // A failed exchange hands over no partial body.
        t.result.body.clear();
    } else {
        t.result.kind = kindOf(code);
        t.result.error = curl_easy_strerror(code);
        t.result.body.clear();
    }
}

std::size_t HttpClient::pump() {
    // Finished transfers are gathered here and their callbacks run after the last walk over the
    // map, so a callback can send or cancel without invalidating an iterator.
    std::vector<std::unique_ptr<Transfer>> done;
    for (auto it = _transfers.begin(); it != _transfers.end();) {
        if (it->second->refused) {
            done.push_back(std::move(it->second));
            it = _transfers.erase(it);
        } else {
            ++it;
        }
    }
    if (_multi != nullptr && !_transfers.empty()) {
        auto* multi = static_cast<CURLM*>(_multi);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            const auto id = static_cast<RequestId>(reinterpret_cast<std::uintptr_t>(priv));
            // The id and result are read before the handle is removed, since removal invalidates
            // msg.
            const int code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            auto it = _transfers.find(id);
            if (it == _transfers.end()) {
                continue;
            }
            finish(*it->second, code);
            done.push_back(std::move(it->second));
            _transfers.erase(it);
        }
        // After the transfers were moved on, so that whatever had arrived since the last pump counts.
        const auto now = std::chrono::steady_clock::now();
        for (auto it = _transfers.begin(); it != _transfers.end();) {
            Transfer& t = *it->second;
            if (t.idleLimit.count() > 0) {
                const curl_off_t moved = bytesMoved(t.easy);
                if (moved != t.moved) {
                    t.moved = moved;
                    t.lastMoved = now;
                } else if (now - t.lastMoved >= t.idleLimit) {
                    curl_multi_remove_handle(multi, t.easy);
                    finish(t, CURLE_OPERATION_TIMEDOUT);
                    done.push_back(std::move(it->second));
                    it = _transfers.erase(it);
                    // erase() already returned the next entry, so the increment below must be
                    // skipped.
                    continue;
                }
            }
            ++it;
        }
    }
    for (auto& t : done) {
        if (t->callback) {
            ErrorBoundary::run([&] { t->callback(t->result); });
        }
    }
    ErrorBoundary::run([&] { onPump.dispatch(); });
    // Counts refused, timed-out and callback-less requests as well; cancelled ones are not
    // included.
    return done.size();
}

std::size_t HttpClient::waitAndPump(int ms) {
    // With no request pending there is nothing to wait for, so this goes straight to pump().
    if (_multi != nullptr && !_transfers.empty()) {
        int ready = 0;
        curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, ms, &ready);
    }
    return pump();
}

HttpClient& HttpClient::shared() {
    // The run's client: services hold it by reference (the tracker's analytics, the install-reward
    // service, the reachability monitor), made in blocks that may be older than this one, so it goes
    // after every ordinary block.
    struct Block {
        HttpClient client;
    };
    return RunState::current().getLasting<Block>().client;
}

namespace {
ScopedConnection& attachment() {
    struct Block {
        ScopedConnection connection;
    };
    return RunState::current().get<Block>().connection;
}
} // namespace

void HttpClient::attach(App& app) {
    // Looks the shared client up on each frame and ignores the signal's argument; the idle limits
    // use their own clock.
    attachment() = app.onFrame.add([](double) { shared().pump(); });
}

void HttpClient::detach() {
    // Stops the frame pumping only: pending transfers stay in the client until something pumps or
    // cancels them.
    attachment().disconnect();
}

} // namespace platform::net

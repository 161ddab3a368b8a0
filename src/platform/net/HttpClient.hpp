#pragma once

#include "platform/net/HttpRequest.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/signals/Signal.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class App;
}

namespace platform::net {

// HTTP exchanges that never block the main loop: each send() starts a transfer and returns, and
// pump(), called once a frame, moves every transfer on without waiting and hands each finished one
// to its callback. A callback therefore never runs inside send(), not even for an address refused at
// once. Callbacks may send, cancel and destroy other requests.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;
    using RequestId = std::uint64_t;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId send(HttpRequest request, Callback callback);
    // The callback of a cancelled request is never called. False when the id is not pending.
    bool cancel(RequestId id);
    // Moves the transfers on, delivers the finished ones, then fires onPump. Returns how many finished.
    std::size_t pump();
    // Tests: waits up to `ms` for network activity, then pumps.
    std::size_t waitAndPump(int ms);
    std::size_t pending() const { return _transfers.size(); }

    // Fired at the end of every pump: services that need a tick once a frame (batching, polling) take
    // it from here, so the loop has one hook for all of them.
    Signal<> onPump;

    // The run's client. It lives to the end of the process.
    static HttpClient& shared();
    // Pumps the shared client on every frame of `app` until detach().
    static void attach(App& app);
    static void detach();

    // One exchange in progress (public so that the transfer library's callbacks can reach it).
    struct Transfer;

private:
    void finish(Transfer& t, int code);

    void* _multi = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
    RequestId _lastId = 0;
};

} // namespace platform::net

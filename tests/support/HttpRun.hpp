#pragma once

#include "platform/net/HttpClient.hpp"

#include <optional>
#include <utility>

namespace testsupport {

// Sends one request and pumps until it reports, for at most ~10 s of waiting on the network; empty
// when it never reported.
inline std::optional<platform::net::HttpResult> runRequest(platform::net::HttpClient& http,
                                                           platform::net::HttpRequest request) {
    std::optional<platform::net::HttpResult> result;
    http.send(std::move(request), [&](const platform::net::HttpResult& r) { result = r; });
    for (int i = 0; i < 1000 && !result; ++i) {
        http.waitAndPump(10);
    }
    return result;
}

} // namespace testsupport

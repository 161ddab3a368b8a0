#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

// One HTTP exchange to start. Only http and https addresses are fetched, redirects are not followed,
// certificates are checked, and the reply body is cut off (the exchange fails) past maxReplyBytes.
struct HttpRequest {
    enum class Method { Get, Head, Post };

    Method method = Method::Get;
    std::string url;
    // Sent in this order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    long connectTimeoutMs = 5000;
    // The whole exchange, connection included.
    long timeoutMs = 10000;
    // Gives up once no byte has moved for this long, however long the exchange has run (connecting
    // counts as a time without bytes); 0: no such limit. Kept to the millisecond and looked at on
    // every pump(), so an exchange is given up within one pump of the limit.
    long idleTimeoutMs = 0;
    std::size_t maxReplyBytes = 64 * 1024;
    // For services whose replies are trusted only because of the connection they came on: anything
    // but an https address is refused before a connection is made.
    bool httpsOnly = false;
    // A PEM file of the authorities to trust instead of the system's; empty: the system's. Checking
    // the certificate and the host name is never switched off.
    std::string caFile;
};

// How an exchange ended. The error text is the transfer library's description of the failure; it
// never holds the address, the headers or the reply, so it is safe to log or report.
struct HttpResult {
    enum class Kind {
        Ok,          // a reply with a 2xx status
        HttpStatus,  // a reply with another status
        Network,     // no connection, refused, reset, name not found
        Tls,         // the secure connection failed (untrusted or wrong certificate ...)
        Timeout,     // no complete reply within the time-out
        TooLarge,    // the reply was longer than allowed
        CannotStart, // a bad or refused address, or no transfer could be made
    };

    Kind kind = Kind::CannotStart;
    long status = 0;
    std::string body;
    std::string error;

    bool ok() const { return kind == Kind::Ok; }
    static const char* kindName(Kind kind);
};

} // namespace platform::net

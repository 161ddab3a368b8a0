#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// An HTTP server on 127.0.0.1 for the network tests, on a port of its own, with handlers that answer,
// refuse or stall. It records what it was sent. Built with CPPHTTPLIB_OPENSSL_SUPPORT (and OpenSSL::SSL)
// it can also speak HTTPS with a certificate the test made (TestCertificate).
class LoopbackServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        httplib::Headers headers;
        httplib::Params params;
    };

    LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>(), "http") {}
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    LoopbackServer(X509* cert, EVP_PKEY* key)
        : LoopbackServer(std::make_unique<httplib::SSLServer>(cert, key), "https") {}
#endif
    ~LoopbackServer() {
        stop();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() {
        return *_serverPtr;
    }

    // Answers `status` with `body` to every method on `path`, recording each request.
    void answer(const std::string& path, int status, std::string body = "ok") {
        auto handler = [this, status, body](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.status = status;
            res.set_content(body, "text/plain");
        };
        _server.Get(path, handler);
        _server.Post(path, handler);
        // httplib answers HEAD through the GET handler.
    }
    // Accepts the request and answers only when released (or after 10 s).
    void stall(const std::string& path) {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            for (int i = 0; i < 1000 && !_released; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            res.set_content("late", "text/plain");
        };
        _server.Get(path, handler);
        _server.Post(path, handler);
    }

    void start() {
        // A client that gives up closes its end; writing on to it must fail, not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void stop() {
        _released = true;
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    int port() const {
        return _port;
    }
    std::string url(const std::string& path) const {
        return _scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }
    std::vector<Received> received() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _received;
    }

    // An address on the loopback where nothing listens: connecting is refused.
    static std::string refusingUrl() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        const int port = ntohs(addr.sin_port);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(port) + "/";
    }

private:
    LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : _serverPtr(std::move(server)), _server(*_serverPtr), _scheme(std::move(scheme)) {
        _server.new_task_queue = [] { return new httplib::ThreadPool(4); };
        // One request per connection: stopping never waits for a client's idle connection.
        _server.set_keep_alive_max_count(1);
    }

    void record(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(_mutex);
        _received.push_back({req.method, req.path, req.body, req.headers, req.params});
    }

    std::unique_ptr<httplib::Server> _serverPtr;
    httplib::Server& _server;
    std::string _scheme;
    std::thread _thread;
    int _port = 0;
    std::atomic<bool> _released{false};
    std::mutex _mutex;
    std::vector<Received> _received;
};

} // namespace testsupport

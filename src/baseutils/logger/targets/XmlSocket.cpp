/*
 * Runs a non-blocking TCP connection from tasks posted to the main queue. connect opens the
 * descriptor and schedules a poll, which detects the outcome, calls onConnect and later retries
 * writes that the socket could not take. The working data lives in a shared State that tasks hold
 * only weakly, so a task outliving its XmlSocket does nothing. Failures go through State::fail,
 * which closes before it reports.
 */
#include "baseutils/logger/targets/XmlSocket.hpp"

#include "platform/app/MainQueue.hpp"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace baseutils {

struct XmlSocket::State {
    // Cleared by the XmlSocket destructor, so a poll still running on a locked State can tell that
    // its owner has gone.
    XmlSocket* owner = nullptr;
    int fd = -1;
    bool connecting = false;
    bool isConnected = false;
    // True while a poll task is queued, which keeps it to one at a time. closeFd leaves it set,
    // and a connection opened before that task runs is served by it.
    bool pollPosted = false;
    std::string pending; // bytes the socket has not taken yet

    void closeFd() {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = -1;
        connecting = false;
        isConnected = false;
        pending.clear();
    }

    // Writes what the socket takes now; false when the connection failed.
    bool flush(std::string& error) {
        while (!pending.empty()) {
            // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising
            // SIGPIPE, which would by default end the process.
            ssize_t n = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    // The unsent bytes stay in pending, and the caller must schedule a poll to
                    // continue.
                    return true;
                }
                error = std::strerror(errno);
                return false;
            }
            // A send may take only part: if it takes 4 of 10 bytes, the remaining 6 go round the
            // loop again.
            pending.erase(0, static_cast<std::size_t>(n));
        }
        return true;
    }

    static void fail(const std::shared_ptr<State>& s, const std::string& why) {
        // Closing first means the callback already sees connected() as false.
        s->closeFd();
        if (s->owner != nullptr && s->owner->onIOError) {
            auto cb = s->owner->onIOError; // the callback may replace itself
            cb(why);
        }
    }

    // Polls on the next loop turn while a connection or a write is waiting.
    static void schedule(const std::shared_ptr<State>& s) {
        if (s->pollPosted) {
            return;
        }
        s->pollPosted = true;
        std::weak_ptr<State> weak = s;
        platform::MainQueue::post([weak] {
            if (auto locked = weak.lock()) {
                locked->pollPosted = false;
                poll(locked);
            }
        });
    }

    static void poll(const std::shared_ptr<State>& s) {
        if (s->owner == nullptr) {
            return;
        }
        if (s->connecting) {
            pollfd p{s->fd, POLLOUT, 0};
            // A zero timeout returns at once; a result of 0 means the connection is still being
            // made, so another turn is scheduled.
            const int r = ::poll(&p, 1, 0);
            if (r == 0) {
                schedule(s);
                return;
            }
            int err = 0;
            socklen_t len = sizeof err;
            // Writability alone does not mean success: a refused connection also ends the wait,
            // and SO_ERROR tells the two apart.
            if (r < 0 || ::getsockopt(s->fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
                fail(s, std::strerror(err != 0 ? err : errno));
                return;
            }
            s->connecting = false;
            s->isConnected = true;
            if (s->owner->onConnect) {
                auto cb = s->owner->onConnect;
                cb();
            }
        }
        // Checked afresh because onConnect may have closed the socket, which clears both
        // isConnected and pending.
        if (s->isConnected && !s->pending.empty()) {
            std::string error;
            if (!s->flush(error)) {
                fail(s, error);
            } else if (!s->pending.empty()) {
                schedule(s);
            }
        }
    }
};

XmlSocket::XmlSocket() : _state(std::make_shared<State>()) {
    _state->owner = this;
}

XmlSocket::~XmlSocket() {
    _state->closeFd();
    _state->owner = nullptr;
}

// Drops the previous connection and its unsent bytes without a callback, then tries the first
// address found.
void XmlSocket::connect(const std::string& host, std::uint16_t port) {
    close();
    addrinfo hints{}; // any address family
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    std::string error;
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = ::gai_strerror(rc);
    } else {
        int fd =
            ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
        if (fd < 0) {
            error = std::strerror(errno);
        } else if (::connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
            error = std::strerror(errno);
            ::close(fd);
        } else {
            _state->fd = fd;
            // Set even if connect() succeeded immediately, so that onConnect still comes from a
            // later poll.
            _state->connecting = true;
        }
        ::freeaddrinfo(found);
    }
    if (error.empty()) {
        State::schedule(_state);
        return;
    }
    // Reported on a later turn, as a connection refused on the wire would be.
    std::weak_ptr<State> weak = _state;
    platform::MainQueue::post([weak, error] {
        if (auto s = weak.lock()) {
            State::fail(s, error);
        }
    });
}

bool XmlSocket::connected() const {
    return _state->isConnected;
}

void XmlSocket::send(const std::string& text) {
    if (!_state->isConnected) {
        return;
    }
    // Appending before flushing keeps the order: new text goes behind bytes that are still
    // waiting.
    _state->pending.append(text);
    _state->pending.push_back('\0');
    std::string error;
    if (!_state->flush(error)) {
        State::fail(_state, error);
    } else if (!_state->pending.empty()) {
        State::schedule(_state);
    }
}

void XmlSocket::close() {
    _state->closeFd();
}

} // namespace baseutils

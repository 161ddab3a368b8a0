#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace baseutils {

// A TCP client that sends texts each followed by a zero byte, as log viewers expect. Connecting
// never blocks the loop: the outcome arrives on a later turn of the main queue, as do writes that
// had to wait. The socket is closed with the object.
class XmlSocket {
public:
    XmlSocket();
    ~XmlSocket();
    XmlSocket(const XmlSocket&) = delete;
    XmlSocket& operator=(const XmlSocket&) = delete;

    // Starts one connection; onConnect or onIOError follows on a later turn.
    void connect(const std::string& host, std::uint16_t port);
    bool connected() const;
    // Sends text and a zero byte. Ignored while unconnected; a failed write closes the socket and
    // reports onIOError.
    void send(const std::string& text);
    void close();

    std::function<void()> onConnect;
    std::function<void(const std::string&)> onIOError;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace baseutils

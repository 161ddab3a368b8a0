#pragma once

#include "baseutils/logger/LineFormattedTarget.hpp"
#include "baseutils/logger/targets/XmlSocket.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace baseutils {

// Forwards every log event over TCP to a log viewer (port 4444 by default) as one XML element per
// record: "!SOS<showMessage key=\"LEVEL\">...</showMessage>\n" and a zero byte, or a fold message
// with a title and a body for a text of several lines. Records logged before the connection opens
// wait in a bounded history and reach the viewer first, oldest first. There is one connection
// attempt, made at the first record; it is not retried.
class SOSLoggingTarget : public LineFormattedTarget {
public:
    struct Record {
        std::string message;
        std::string id;
        std::optional<std::string> date;
        std::optional<std::string> time;
        std::optional<int> level;
        std::string category;
    };

    // Throws ArgumentError "port <= 1024 is not allowed" for ports up to 1024.
    explicit SOSLoggingTarget(std::string host = "127.0.0.1", unsigned port = 4444,
                              unsigned maxHistoryLength = 20);
    ~SOSLoggingTarget() override;

    void logEvent(const LogEvent& event) override;

    bool includeId() const { return _includeId; }
    void setIncludeId(bool value) { _includeId = value; }
    // The id becomes "#" + value.
    void _setId(const std::string& value) { m_id = "#" + value; }
    const std::string& id() const { return m_id; }
    // Closes the socket and drops the waiting records.
    void _dispose();

    const std::deque<Record>& history() const { return _history; }
    bool connected() const { return _socket && _socket->connected(); }

    // The text sent for one record, without the trailing zero byte.
    static std::string messageText(const Record& record, const std::string& separator, bool includeId);

    unsigned maxHistory;
    const std::string host;
    const unsigned port;

protected:
    // All output goes through logEvent.
    void internalLog(const std::string&) override {}

private:
    void send(const Record& record);

    std::unique_ptr<XmlSocket> _socket;
    bool _listening = false;
    std::deque<Record> _history;
    bool _includeId = true;
    std::string m_id;
};

} // namespace baseutils

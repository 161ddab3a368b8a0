/*
 * Turns log events into records and sends them as XML text over one socket, queueing them while it
 * is not connected. logEvent fills the record when the event is logged, so its time is not the
 * sending time, and opens the socket on the first call. The connect callback replays the queue
 * through send, which formats each record with messageText.
 */
#include "baseutils/logger/targets/SOSLoggingTarget.hpp"

#include "baseutils/logger/LogLevel.hpp"
#include "platform/error/Error.hpp"

#include <uuid/uuid.h>

namespace baseutils {

namespace {

std::string newId() {
    uuid_t u;
    uuid_generate_random(u);
    // 36 characters of UUID text and the terminating zero.
    char text[37];
    uuid_unparse_lower(u, text);
    return text;
}

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    auto a = s.find_first_not_of(ws);
    if (a == std::string::npos) {
        return "";
    }
    auto b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

std::string escape(const std::string& s, bool attribute) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            // A quote needs escaping only inside a quoted attribute value; in element text it
            // stays as it is.
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string element(const std::string& name, const std::string& attributes, const std::string& text) {
    // Trimming comes first, so a text of only whitespace yields the self-closing form, such as
    // <message/>.
    const std::string content = escape(trim(text), false);
    if (content.empty()) {
        return "<" + name + attributes + "/>";
    }
    return "<" + name + attributes + ">" + content + "</" + name + ">";
}

} // namespace

SOSLoggingTarget::SOSLoggingTarget(std::string hostName, unsigned portNumber, unsigned maxHistoryLength)
    : maxHistory(maxHistoryLength), host(std::move(hostName)), port(portNumber), m_id(newId()) {
    if (port <= 1024) {
        throw platform::ArgumentError("port <= 1024 is not allowed");
    }
    includeCategory = true;
    includeTime = true;
    includeLevel = true;
}

SOSLoggingTarget::~SOSLoggingTarget() {
    _dispose();
}

void SOSLoggingTarget::_dispose() {
    if (_socket) {
        // The callbacks are dropped before closing because onConnect captures this. _listening
        // stays set, so later events are queued without opening a new socket.
        _socket->onConnect = nullptr;
        _socket->onIOError = nullptr;
        _socket->close();
        _socket.reset();
    }
    _history.clear();
}

void SOSLoggingTarget::logEvent(const LogEvent& event) {
    Record record;
    record.message = event.message;
    record.id = m_id;
    if (includeDate || includeTime) {
        const double now = clockMs();
        if (includeDate) {
            record.date = dateText(now);
        }
        if (includeTime) {
            record.time = timeText(now);
        }
    }
    if (includeLevel) {
        record.level = event.level;
    }
    record.category = includeCategory ? event.category : "";

    if (_socket && _socket->connected()) {
        send(record);
        return;
    }
    if (!_listening) {
        _listening = true;
        _socket = std::make_unique<XmlSocket>();
        // I/O errors are ignored: the records keep being buffered.
        _socket->onIOError = [](const std::string&) {};
        // The records stay in the history after the replay; they are not sent twice because
        // connect is called only once per target.
        _socket->onConnect = [this] {
            for (const Record& r : _history) {
                send(r);
            }
        };
        _socket->connect(host, static_cast<std::uint16_t>(port));
    }
    // Queued after connect(), which relies on the outcome arriving on a later turn: a callback run
    // inside connect() would miss this record.
    _history.push_back(std::move(record));
    // Drops the oldest records first. With maxHistory 0 even the record just added goes.
    while (_history.size() > maxHistory) {
        _history.pop_front();
    }
}

// The fields come in the order date, time, category, id, message. An absent date or time leaves no
// separator, while an empty category still does. A text "a\nb" becomes a fold message whose title
// is the prefix with "a" and whose body is "b".
std::string SOSLoggingTarget::messageText(const Record& r, const std::string& separator, bool withId) {
    const std::string text = withId ? r.id + separator + r.message : r.message;
    std::string prefix;
    if (r.date) {
        prefix += *r.date + separator;
    }
    if (r.time) {
        prefix += *r.time + separator;
    }
    prefix += r.category + separator;
    const std::string key = " key=\"" + escape(r.level ? LogLevel::name(*r.level) : "INFO", true) + "\"";
    std::string xml;
    const auto lineBreak = text.find('\n');
    if (lineBreak == std::string::npos) {
        xml = element("showMessage", key, prefix + text);
    } else {
        xml = "<showFoldMessage" + key + ">\n  " + element("title", "", prefix + text.substr(0, lineBreak)) +
              "\n  " + element("message", "", text.substr(lineBreak + 1)) + "\n</showFoldMessage>";
    }
    return "!SOS" + xml + "\n";
}

void SOSLoggingTarget::send(const Record& record) {
    _socket->send(messageText(record, fieldSeparator, _includeId));
}

} // namespace baseutils

#pragma once

#include "baseutils/logger/LogLevel.hpp"
#include "platform/state/RunState.hpp"
#include "platform/value/Value.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DisplayObjectContainer;
}

namespace baseutils {

class ILoggerView;
class StringQueue;

// The static logging facade of the library and the engine. A message can go to the trace output,
// to the logging framework's targets (the socket target among them) and to the on-screen panel,
// each switched on by itself. The facade starts disabled: until init() every call returns at once
// without even converting its arguments.
//
// The sender of a message is the qualified name of its class, "package::Class" (for example
// "baseutils.datastructure::DataStorage"): the framework's category is "package.Class" and the
// short name written in front of the message "Class".
class Logger {
public:
    // The stage is where the panel goes when the graphical log is on.
    static void init(bool traceEnabled, bool netLogEnabled, bool graphicalLogEnabled,
                     const std::shared_ptr<platform::DisplayObjectContainer>& stage = nullptr);

    static bool enabled() { return _enabled; }
    // Switches every output together without losing their settings, the panel's too.
    static void setEnabled(bool value);

    static bool getGraphicalLogEnabled() { return _graphicalLogEnabled; }
    // On: makes the line queue and the panel (through the two factories) and puts the panel on the
    // stage when one is known. Off: removes, disposes and drops both, throwing the lines away.
    static void setGraphicalLogEnabled(bool value);

    // A socket target for ip:4444 keeping at most maxHistory records while unconnected.
    static void netLogAddTarget(const std::string& ip, unsigned maxHistory = 100);
    // A trace target of the framework at level 0 with date, time, category and level.
    static void _initTrace();

    // A plain message: the values' texts joined by ",".
    template <class... A> static void log(const A&... values) {
        if (_enabled) {
            logValues({platform::Value(values)...});
        }
    }
    // A message with numbered placeholders "{0}", "{1}" ... filled from args.
    template <class... A>
    static void logDebug(std::string_view sender, std::string_view message, const A&... args) {
        if (_enabled) {
            logAt(LogLevel::DEBUG, sender, message, {platform::Value(args)...});
        }
    }
    template <class... A>
    static void logInfo(std::string_view sender, std::string_view message, const A&... args) {
        if (_enabled) {
            logAt(LogLevel::INFO, sender, message, {platform::Value(args)...});
        }
    }
    template <class... A>
    static void logWarn(std::string_view sender, std::string_view message, const A&... args) {
        if (_enabled) {
            logAt(LogLevel::WARN, sender, message, {platform::Value(args)...});
        }
    }
    template <class... A>
    static void logError(std::string_view sender, std::string_view message, const A&... args) {
        if (_enabled) {
            logAt(LogLevel::ERROR, sender, message, {platform::Value(args)...});
        }
    }

    // Puts the panel's whole text on the system clipboard while the panel is on.
    static void copyToClipboard();

    // Fills, for i from 0 upward, the first "{i}" with the text of args[i] ("null" for a null or
    // undefined argument). Later occurrences of an index stay; an argument's text holding a higher
    // placeholder is itself filled by a later argument.
    static std::string formatString(std::string_view message, const std::vector<platform::Value>& args);

    // The panel and its lines while the panel is on, else none.
    static std::shared_ptr<ILoggerView> getLoggerView() { return _loggerView; }
    static std::shared_ptr<StringQueue> stringQueue() { return _stringQueue; }

    // Puts every switch and the panel's factory back to their initial state and drops the panel
    // (tests).
    static void resetForTests();

    static constexpr const char* NET_LOG_DEFAULT_CLASS = "Log";
    static constexpr platform::RunValue<bool, struct LoggerTraceEnabled> _traceEnabled{};
    static constexpr platform::RunValue<bool, struct LoggerNetLogEnabled> _netLogEnabled{};
    struct DefaultStringQueueFactory {
        static std::function<std::shared_ptr<StringQueue>()> initial();
    };
    static constexpr platform::RunValue<std::function<std::shared_ptr<StringQueue>()>,
                                        DefaultStringQueueFactory>
        stringQueueFactory{};
    // Makes the panel; LoggerView::_getDefaultLoggerView unless replaced.
    struct DefaultLoggerViewFactory {
        static std::function<std::shared_ptr<ILoggerView>()> initial();
    };
    static constexpr platform::RunValue<std::function<std::shared_ptr<ILoggerView>()>,
                                        DefaultLoggerViewFactory>
        loggerViewFactory{};

private:
    static void logAt(int level, std::string_view sender, std::string_view message,
                      const std::vector<platform::Value>& args);
    static void logValues(const std::vector<platform::Value>& values);
    static void addPanelLine(int level, const std::string& line);

    static constexpr platform::RunValue<bool, struct LoggerEnabled> _enabled{};
    static constexpr platform::RunValue<bool, struct LoggerGraphicalLogEnabled> _graphicalLogEnabled{};
    static constexpr platform::RunValue<std::shared_ptr<StringQueue>, struct LoggerStringQueue>
        _stringQueue{};
    static constexpr platform::RunValue<std::shared_ptr<ILoggerView>, struct LoggerView_> _loggerView{};
    static constexpr platform::RunValue<std::weak_ptr<platform::DisplayObjectContainer>, struct LoggerStage>
        _stage{};
};

} // namespace baseutils

/*
 * A message is filled in once and then sent to up to three outputs, each behind its own flag: the
 * targets of Log, the trace and the on-screen panel. The panel is a pair made by factories, a
 * StringQueue that holds the lines and a view that shows them, and setGraphicalLogEnabled creates
 * and drops both together. init stores the stage before it switches the panel on, because that is
 * when the view is put on it.
 */
#include "baseutils/logger/Logger.hpp"

#include "baseutils/display/LoggerView.hpp"
#include "baseutils/logger/DefinitionError.hpp"
#include "baseutils/display/ILoggerView.hpp"
#include "baseutils/logger/Log.hpp"
#include "baseutils/logger/StringQueue.hpp"
#include "baseutils/logger/Trace.hpp"
#include "baseutils/logger/TraceTarget.hpp"
#include "baseutils/logger/targets/SOSLoggingTarget.hpp"
#include "baseutils/utils/ObjectUtils.hpp"
#include "platform/app/Clipboard.hpp"
#include "platform/state/RunState.hpp"

namespace baseutils {

using platform::Value;

std::function<std::shared_ptr<ILoggerView>()> Logger::DefaultLoggerViewFactory::initial() {
    return LoggerView::_getDefaultLoggerView;
}
std::function<std::shared_ptr<StringQueue>()> Logger::DefaultStringQueueFactory::initial() {
    return [] { return std::make_shared<StringQueue>(StringQueue::_getDefaultStringQueue()); };
}

namespace {

std::string category(std::string_view sender) {
    std::string out(sender);
    // "baseutils.locale::LocaleManager" becomes "baseutils.locale.LocaleManager"; the search goes
    // on just after the dot it wrote.
    for (std::size_t at = out.find("::"); at != std::string::npos; at = out.find("::", at + 1)) {
        out.replace(at, 2, ".");
    }
    return out;
}

std::string shortName(std::string_view sender) {
    // Cuts after the last colon, so "baseutils.locale::LocaleManager" gives "LocaleManager"; a
    // sender without a colon stays whole.
    auto at = sender.rfind(':');
    return std::string(at == std::string_view::npos ? sender : sender.substr(at + 1));
}

std::string argText(const Value& v) {
    return v.isNone() ? "null" : ObjectUtils::valueText(v);
}

// Colours of the panel's lines by level; debug lines keep the panel's own text colour.
const char* levelColour(int level) {
    switch (level) {
    case LogLevel::INFO:
        return "#99ccff";
    case LogLevel::WARN:
        return "#ffcc00";
    case LogLevel::ERROR:
        return "#ff9494";
    default:
        // Tells addPanelLine to add no font run; any level without a case above ends here, FATAL
        // included.
        return nullptr;
    }
}

// The panel's text is HTML: the line's own "<" and "&" must stay text.
std::string htmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input: the ampersands written to out are not read again, so nothing is
    // escaped twice.
    for (char c : text) {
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
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

void Logger::init(bool traceEnabled, bool netLogEnabled, bool graphicalLogEnabled,
                  const std::shared_ptr<platform::DisplayObjectContainer>& stage) {
    _enabled = true;
    _traceEnabled = traceEnabled;
    _netLogEnabled = netLogEnabled;
    _stage = stage;
    setGraphicalLogEnabled(graphicalLogEnabled);
}

void Logger::setEnabled(bool value) {
    _enabled = value;
    if (_graphicalLogEnabled && _loggerView) {
        _loggerView->setEnabled(value);
    }
}

void Logger::setGraphicalLogEnabled(bool value) {
    // A repeated call ends here, so a panel that is already on keeps its queue and its text.
    if (value == _graphicalLogEnabled) {
        return;
    }
    if (value) {
        auto queue = stringQueueFactory ? stringQueueFactory() : nullptr;
        if (!queue) {
            throw DefinitionError("Method stringQueueFactory failed to create StringQueue object!");
        }
        auto view = loggerViewFactory ? loggerViewFactory() : nullptr;
        if (!view) {
            throw DefinitionError("Method loggerViewFactory failed to create LoggerView object!");
        }
        // Stored only now that both objects exist: a factory that throws or makes nothing leaves
        // the members as they were.
        _stringQueue = std::move(queue);
        _loggerView = std::move(view);
        // The stage is held weakly. When it is gone or was never given, the view is not displayed
        // but still receives its text.
        if (auto stage = _stage.get().lock()) {
            _loggerView->addToStage(stage);
        }
    } else {
        _stringQueue.get().reset();
        // Moved out first, so the members are already empty while the view is taken down; a line
        // logged from there finds no queue and is dropped by addPanelLine.
        if (auto view = std::move(_loggerView.get())) {
            view->removeFromDisplay();
            view->dispose();
        }
    }
    // Set last, so after a throw above the flag is still false and a later call tries again.
    _graphicalLogEnabled = value;
}

void Logger::netLogAddTarget(const std::string& ip, unsigned maxHistory) {
    auto target = std::make_shared<SOSLoggingTarget>(ip, 4444, maxHistory);
    target->fieldSeparator = " > ";
    target->includeTime = true;
    target->includeLevel = true;
    target->includeDate = false;
    target->setIncludeId(true);
    target->level = LogLevel::ALL;
    // Log tells targets apart by pointer and each call makes a new one, so a second call with the
    // same ip adds a second target.
    Log::addTarget(std::move(target));
}

void Logger::_initTrace() {
    auto target = std::make_shared<TraceTarget>();
    target->level = LogLevel::ALL;
    target->includeDate = true;
    target->includeTime = true;
    target->includeCategory = true;
    target->includeLevel = true;
    // logAt and logValues hand events to Log behind _netLogEnabled, so that flag, not
    // _traceEnabled, decides whether their messages reach this target.
    Log::addTarget(std::move(target));
}

std::string Logger::formatString(std::string_view message, const std::vector<Value>& args) {
    std::string out(message);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        // Only the first occurrence of each placeholder is filled: "{0} of {1}" with the texts 3
        // and 7 gives "3 of 7", but a second "{0}" would stay. The search covers text already
        // filled in, so an argument that contains "{1}" has it replaced in the next round.
        // Arguments without a placeholder are ignored.
        auto at = out.find(placeholder);
        if (at != std::string::npos) {
            out.replace(at, placeholder.size(), argText(args[i]));
        }
    }
    return out;
}

void Logger::logAt(int level, std::string_view sender, std::string_view message,
                   const std::vector<Value>& args) {
    const std::string name = shortName(sender);
    const std::string formatted = formatString(message, args);
    if (_netLogEnabled) {
        Log::log(category(sender), level, formatted);
    }
    // Log received the bare message with the category apart, since its targets may add that
    // themselves; the trace and the panel get the short name in brackets.
    const std::string line = "[" + name + "] " + formatted;
    if (_traceEnabled) {
        Trace::write(line);
    }
    if (_graphicalLogEnabled) {
        addPanelLine(level, line);
    }
}

void Logger::logValues(const std::vector<Value>& values) {
    std::string joined;
    // No placeholders here: the values are joined by commas without spaces, and the line goes out
    // at DEBUG, which the panel shows uncoloured.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            joined += ',';
        }
        joined += ObjectUtils::valueText(values[i]);
    }
    if (_traceEnabled) {
        Trace::write(joined);
    }
    if (_netLogEnabled) {
        Log::log(NET_LOG_DEFAULT_CLASS, LogLevel::DEBUG, joined);
    }
    if (_graphicalLogEnabled) {
        addPanelLine(LogLevel::DEBUG, joined);
    }
}

void Logger::addPanelLine(int level, const std::string& line) {
    if (!_stringQueue) {
        return;
    }
    // Escaped before the font run is put around it; done afterwards, the tags themselves would
    // show as text.
    const std::string text = htmlEscape(line);
    if (const char* colour = levelColour(level)) {
        _stringQueue->addString(std::string("<font color=\"") + colour + "\">" + text + "</font>\n");
    } else {
        _stringQueue->addString(text + "\n");
    }
    if (_loggerView) {
        // The view has no way to append, so each new line hands it the queue's whole text again.
        _loggerView->setText(_stringQueue->getString());
    }
}

void Logger::copyToClipboard() {
    if (_graphicalLogEnabled && _stringQueue) {
        platform::Clipboard::setText(_stringQueue->getString());
    }
}

void Logger::resetForTests() {
    // Goes through the setter so that the view is taken off the display and disposed of; clearing
    // the flag alone would leave it there.
    setGraphicalLogEnabled(false);
    _stage.get().reset();
    loggerViewFactory = LoggerView::_getDefaultLoggerView;
    _enabled = false;
    _traceEnabled = false;
    _netLogEnabled = false;
}

} // namespace baseutils

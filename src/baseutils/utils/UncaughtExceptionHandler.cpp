/*
 * Turns an uncaught exception into an ID, message, name and stack trace, and passes them to a
 * registered callback or a default report. init hooks handle into the platform's error boundary;
 * handle then builds a Report from the exception in flight, or from the boundary's own report when
 * there is none. The callback and the listening flag are held in the current RunState, so they
 * belong to that run state rather than to static variables here.
 */
#include "baseutils/utils/UncaughtExceptionHandler.hpp"

#include "baseutils/utils/ObjectUtils.hpp"
#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"
#include "platform/value/Value.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace baseutils {

namespace {

// Block is local to the function, so it is a different type from the Block in listeningFlag and
// the two lookups by type do not collide. The reference lets callers assign to the stored
// callback.
UncaughtExceptionHandler::ReportCallback& callbackSlot() {
    struct Block {
        UncaughtExceptionHandler::ReportCallback value;
    };
    return platform::RunState::current().get<Block>().value;
}

bool& listeningFlag() {
    struct Block {
        bool value = false;
    };
    return platform::RunState::current().get<Block>().value;
}

// __cxa_demangle allocates its result with malloc, so it must be released with free, not delete.
// If demangling fails, the raw name is returned.
std::string demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                    &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

} // namespace

void UncaughtExceptionHandler::init(bool listen) {
    if (listen) {
        platform::ErrorBoundary::setHandler(&UncaughtExceptionHandler::handle);
    } else if (listeningFlag()) {
        // The handler is cleared only if init had turned listening on before, so init(false) on
        // its own leaves a handler set elsewhere in place.
        platform::ErrorBoundary::setHandler({});
    }
    // Must come after the branches above, which still need the previous value.
    listeningFlag() = listen;
}

bool UncaughtExceptionHandler::listening() {
    return listeningFlag();
}

void UncaughtExceptionHandler::registerReportCallback(ReportCallback callback) {
    callbackSlot() = std::move(callback);
}

bool UncaughtExceptionHandler::defaultReport(int, const std::string&, const std::string&,
                                             const std::string&) {
    return true;
}

// Rethrows the exception to find its type, since an exception_ptr cannot be inspected directly.
// Clauses are tried in order, so the specific platform::Error stands before std::exception. Those
// two replace the default message of Report, while the plain-value clauses append to it.
UncaughtExceptionHandler::Report UncaughtExceptionHandler::describe(const std::exception_ptr& thrown) {
    Report r;
    // Rethrowing a null pointer is undefined, so that case returns an untouched Report.
    if (!thrown) {
        return r;
    }
    try {
        std::rethrow_exception(thrown);
    } catch (const platform::Error& e) {
        r.errorID = e.errorID();
        r.message = e.message();
        r.name = e.name();
        if (!e.stackTrace().empty()) {
            r.stackTrace = e.stackTrace();
        }
    } catch (const std::exception& e) {
        r.message = e.what();
        // typeid on a reference to a polymorphic type gives the class actually thrown, not
        // std::exception.
        r.name = demangle(typeid(e).name());
    } catch (const platform::Value& v) {
        if (!v.isNone()) {
            r.message += ObjectUtils::valueText(v);
        }
    } catch (const std::string& s) {
        r.message += s;
    } catch (const char* s) {
        if (s != nullptr) {
            r.message += s;
        }
    } catch (int n) {
        // Catch clauses do no numeric conversion, so each number type needs its own; a thrown
        // short matches none of them and reaches the last clause.
        r.message += std::to_string(n);
    } catch (long n) {
        r.message += std::to_string(n);
    } catch (unsigned n) {
        r.message += std::to_string(n);
    } catch (double n) {
        r.message += ObjectUtils::numberText(n);
    } catch (bool b) {
        r.message += b ? "true" : "false";
    } catch (...) {
        // A value of a type that has no text form: the message stays "undefined".
    }
    return r;
}

UncaughtExceptionHandler::Report UncaughtExceptionHandler::describeEvent(int errorID,
                                                                         const std::string& text) {
    Report r;
    r.errorID = errorID;
    r.message = text;
    return r;
}

bool UncaughtExceptionHandler::handle(const platform::ErrorReport& report) {
    // The boundary reports from inside its catch, where the thrown value is still at hand.
    const std::exception_ptr thrown = std::current_exception();
    // current_exception is null when no exception is being handled, and then the ID and message
    // come from the boundary's report.
    const Report r = thrown ? describe(thrown) : describeEvent(report.errorID, report.message);
    // A copy: the callback may register another one.
    ReportCallback cb = callbackSlot();
    return cb ? cb(r.errorID, r.message, r.name, r.stackTrace)
              : defaultReport(r.errorID, r.message, r.name, r.stackTrace);
}

} // namespace baseutils

/*
 * Runs callbacks so that no exception leaves them. run() turns whatever was thrown into an
 * ErrorReport and gives it to report(), which asks the installed handler whether to print it on
 * stderr. The handler is kept in the current RunState, so setting, testing and reporting must
 * happen under the same state to see the same handler.
 */
#include "platform/app/ErrorBoundary.hpp"

#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"

#include <cstdio>
#include <exception>
#include <typeinfo>

namespace platform {

namespace {
ErrorBoundary::Handler& handlerSlot() {
    struct Block {
        ErrorBoundary::Handler value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

void ErrorBoundary::setHandler(Handler handler) { handlerSlot() = std::move(handler); }

bool ErrorBoundary::hasHandler() { return static_cast<bool>(handlerSlot()); }

void ErrorBoundary::report(const ErrorReport& r) noexcept {
    // Stays true when no handler is set or the handler throws, so the report still reaches stderr.
    bool print = true;
    try {
        if (auto& h = handlerSlot()) {
            // Copy: the handler may replace itself.
            Handler copy = h;
            print = copy(r);
        }
    } catch (...) {
        std::fputs("error handler threw while reporting an error\n", stderr);
    }
    if (print) {
        std::fprintf(stderr, "%s #%d: %s\n%s", r.name.c_str(), r.errorID, r.message.c_str(),
                     r.stackTrace.c_str());
    }
}

bool ErrorBoundary::run(const std::function<void()>& fn) noexcept {
    try {
        fn();
        return true;
    } catch (const Error& e) {
        report({e.errorID(), e.name(), e.message(), e.stackTrace()});
    } catch (const std::exception& e) {
        // The trace is taken after unwinding, so it shows this boundary rather than the place of
        // the throw.
        report({0, typeid(e).name(), e.what(), captureStackTrace(1)});
    } catch (...) {
        report({0, "unknown", "a non-standard exception was thrown", captureStackTrace(1)});
    }
    return false;
}

} // namespace platform

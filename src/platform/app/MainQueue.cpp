/*
 * Keeps one process-wide list of callbacks, run in posting order through ErrorBoundary, so one
 * that throws doesn't stop the rest.
 */
#include "platform/app/MainQueue.hpp"

#include "platform/app/ErrorBoundary.hpp"

namespace platform {

namespace {
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
} // namespace

void MainQueue::post(std::function<void()> fn) { queue().push_back(std::move(fn)); }

std::size_t MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    // Emptying the queue first lets callbacks post without disturbing the loop below.
    batch.swap(queue());
    for (auto& fn : batch) {
        ErrorBoundary::run(fn);
    }
    return batch.size();
}

std::size_t MainQueue::pending() { return queue().size(); }

} // namespace platform

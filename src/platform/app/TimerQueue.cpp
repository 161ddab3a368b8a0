#include "platform/app/TimerQueue.hpp"

#include <algorithm>
#include <vector>

namespace platform {

std::uint32_t TimerQueue::nextId() {
    do {
        ++_lastId;
    } while (_lastId == 0 || _timers.count(_lastId) != 0);
    return _lastId;
}

std::uint32_t TimerQueue::setTimeout(double delayMs, Callback fn) {
    std::uint32_t id = nextId();
    _timers[id] = Entry{_now + std::max(0.0, delayMs), 0.0, _order++, std::move(fn), _generation};
    return id;
}

std::uint32_t TimerQueue::setInterval(double intervalMs, Callback fn) {
    std::uint32_t id = nextId();
    // An interval of 0 would fire on every turn forever; a millisecond is the runtime's floor.
    double interval = std::max(1.0, intervalMs);
    _timers[id] = Entry{_now + interval, interval, _order++, std::move(fn), _generation};
    return id;
}

bool TimerQueue::clear(std::uint32_t id) { return _timers.erase(id) != 0; }

double TimerQueue::nextDue() const {
    double earliest = -1.0;
    for (const auto& [id, e] : _timers) {
        if (earliest < 0.0 || e.due < earliest) {
            earliest = e.due;
        }
    }
    return earliest;
}

void TimerQueue::fireDue(double nowMs, const Runner& runner) {
    _now = nowMs;
    std::uint64_t generation = ++_generation;
    for (;;) {
        // Pick the earliest due timer that existed before this call started.
        auto best = _timers.end();
        for (auto it = _timers.begin(); it != _timers.end(); ++it) {
            const Entry& e = it->second;
            if (e.generation >= generation || e.due > nowMs) {
                continue;
            }
            if (best == _timers.end() || e.due < best->second.due ||
                (e.due == best->second.due && e.order < best->second.order)) {
                best = it;
            }
        }
        if (best == _timers.end()) {
            return;
        }
        std::uint32_t id = best->first;
        Callback fn = best->second.fn;
        if (best->second.interval > 0.0) {
            Entry& e = best->second;
            e.due += e.interval;
            if (e.due <= nowMs) {
                // Behind by more than one interval: fire once now, then keep the rhythm from here.
                e.due = nowMs + e.interval;
            }
            e.generation = generation; // not again in this call
            e.order = _order++;
        } else {
            _timers.erase(id);
        }
        runner(fn);
    }
}

} // namespace platform

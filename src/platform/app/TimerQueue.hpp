#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace platform {

// One-shot and repeating callbacks against a millisecond clock the owner advances. Ids are never
// 0, so 0 can mean "no timer". Due callbacks fire in order of due time, then of creation.
class TimerQueue {
public:
    using Callback = std::function<void()>;
    using Runner = std::function<void(const Callback&)>;

    std::uint32_t setTimeout(double delayMs, Callback fn);
    std::uint32_t setInterval(double intervalMs, Callback fn);
    bool clear(std::uint32_t id);
    bool has(std::uint32_t id) const { return _timers.count(id) != 0; }
    std::size_t size() const { return _timers.size(); }

    // Fires everything due at or before nowMs. Each callback is handed to `runner` (the app's catch
    // boundary) so one that throws does not stop the others. Timers set from a callback never fire
    // in the same call, even with a delay of 0: callbacks always run on a later turn.
    void fireDue(double nowMs, const Runner& runner);

    // The earliest due time of any timer (ms), or a negative number when there is none.
    double nextDue() const;

    void setNow(double nowMs) { _now = nowMs; }
    double now() const { return _now; }

private:
    struct Entry {
        double due;
        double interval; // 0 for one-shot
        std::uint64_t order;
        Callback fn;
        std::uint64_t generation;
    };
    std::uint32_t nextId();

    std::map<std::uint32_t, Entry> _timers;
    std::uint32_t _lastId = 0;
    std::uint64_t _order = 0;
    std::uint64_t _generation = 0;
    double _now = 0.0;
};

} // namespace platform

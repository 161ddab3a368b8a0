#pragma once

#include <deque>
#include <utility>

namespace baseutils {

// A first-in-first-out list. read() and spy() of an empty queue give a default-made T (for a
// pointer, none), so a queue that may hold such values is told apart by empty() or l().
template <class T> class Queue {
public:
    void write(T d) {
        q.push_back(std::move(d));
        ++_l;
    }
    T read() {
        if (q.empty()) {
            return T{};
        }
        T front = std::move(q.front());
        q.pop_front();
        --_l;
        return front;
    }
    T spy() const { return q.empty() ? T{} : q.front(); }
    bool empty() const { return _l <= 0; }
    int l() const { return _l; }

private:
    int _l = 0;
    std::deque<T> q;
};

} // namespace baseutils

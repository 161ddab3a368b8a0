/*
 * Stores lines in a ring and rebuilds the full text after each addition, reusing one run of lines
 * that is already joined. addString writes the slot first, then extends or rebuilds that run, and
 * calls join last, because join relies on the updated index, size and run.
 */
#include "baseutils/logger/StringQueue.hpp"

#include <algorithm>

namespace baseutils {

StringQueue::StringQueue(int size, double cacheRatio)
    : _maxQueueSize(std::max(1, size)), texts(static_cast<std::size_t>(_maxQueueSize)),
      _cacheRatio(std::clamp(cacheRatio, 0.0, 1.0)),
      _cachedStringsSize(std::max(1, static_cast<int>(_maxQueueSize * _cacheRatio))),
      _notCachedStringsSize(_maxQueueSize - _cachedStringsSize) {}

StringQueue StringQueue::_getDefaultStringQueue() {
    return StringQueue(200, 0.8);
}

void StringQueue::addString(const std::string& str) {
    texts[static_cast<std::size_t>(currentIndex)] = str;
    ++totalAddedStrings;
    _queueSize = std::min(_queueSize + 1, _maxQueueSize);
    currentIndex = (currentIndex + 1) % _maxQueueSize;

    if (totalAddedStrings <= _cachedStringsSize) {
        _cachedText += str;
        ++cachedCount;
    } else if (++updatesSinceLastCache > _notCachedStringsSize) {
        rebuildCache();
    }
    join();
}

void StringQueue::rebuildCache() {
    // The second modulo is needed because a C++ remainder can be negative: currentIndex 1 gives (1
    // - 160) % 200 = -159, then slot 41.
    cachedTextStartIndex =
        ((currentIndex - _cachedStringsSize) % _maxQueueSize + _maxQueueSize) % _maxQueueSize;
    _cachedText.clear();
    for (int k = 0; k < _cachedStringsSize; ++k) {
        _cachedText += texts[static_cast<std::size_t>((cachedTextStartIndex + k) % _maxQueueSize)];
    }
    cachedCount = _cachedStringsSize;
    updatesSinceLastCache = 0;
}

void StringQueue::join() {
    fullString.clear();
    for (int k = 0; k < _queueSize; ++k) {
        // Until the ring is full currentIndex equals _queueSize, so the subtraction below starts
        // the walk at slot 0; afterwards currentIndex is the oldest line's slot.
        int slot = currentIndex + k;
        if (slot >= _queueSize) {
            slot -= _queueSize;
        }
        if (slot == cachedTextStartIndex) {
            fullString += _cachedText;
            k += cachedCount - 1;
        } else {
            fullString += texts[static_cast<std::size_t>(slot)];
        }
    }
}

} // namespace baseutils

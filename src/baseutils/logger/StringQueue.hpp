#pragma once

#include <string>
#include <vector>

namespace baseutils {

// A ring of the last maxQueueSize lines, joined oldest first. The newest cachedStringsSize lines
// are kept joined in one cached text, rebuilt once every notCachedStringsSize + 1 lines, so that
// joining the whole ring after each line touches only the few lines outside the cache.
class StringQueue {
public:
    // Sizes below 1 line are raised to 1; the ratio is clamped to 0..1.
    explicit StringQueue(int size, double cacheRatio = 0.7);
    // 200 lines, 160 of them cached.
    static StringQueue _getDefaultStringQueue();

    void addString(const std::string& str);
    // The whole text, oldest line first.
    const std::string& getString() const { return fullString; }

    int maxQueueSize() const { return _maxQueueSize; }
    int queueSize() const { return _queueSize; }
    int cachedStringsSize() const { return _cachedStringsSize; }
    int notCachedStringsSize() const { return _notCachedStringsSize; }
    const std::string& cachedText() const { return _cachedText; }

private:
    void rebuildCache();
    void join();

    int _maxQueueSize;
    int _queueSize = 0;
    std::vector<std::string> texts;
    int currentIndex = 0;
    long long totalAddedStrings = 0;
    double _cacheRatio;
    int _cachedStringsSize;
    int _notCachedStringsSize;
    std::string _cachedText;
    int cachedTextStartIndex = 0;
    // Lines joined in the cached text (below cachedStringsSize only while the ring first fills).
    int cachedCount = 0;
    int updatesSinceLastCache = 0;
    std::string fullString;
};

} // namespace baseutils

#pragma once

namespace rinkmash {

// What a running match tells tools and tests about itself: the clock and the score.
class IMatchStateView {
public:
    virtual ~IMatchStateView() = default;
    // Seconds left on the match clock (negative in overtime if the match counts on).
    virtual double matchClock() const = 0;
    virtual int scoreLeft() const = 0;
    virtual int scoreRight() const = 0;
};

} // namespace rinkmash

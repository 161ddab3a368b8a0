#pragma once

#include <functional>
#include <string>

namespace rinkmash {

// Where the game model tells about bad saved data it set right (a damaged cup record, a statistics
// value of the wrong type). Nobody asked, so it is a report, not an error.
class ModelReport {
public:
    using Sink = std::function<void(const std::string& where, const std::string& message)>;

    // An empty sink goes back to the default, which writes to stderr.
    static void setSink(Sink sink);
    static void report(const std::string& where, const std::string& message);
    // The number of reports made so far in this run.
    static unsigned long count();

    // Tells whether anything was reported while it lived: whoever loads saved data keeps the file
    // aside when its loading found damage.
    class Watch {
    public:
        Watch() : _start(count()) {}
        bool reported() const { return count() != _start; }

    private:
        unsigned long _start;
    };
};

} // namespace rinkmash

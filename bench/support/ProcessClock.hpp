#pragma once

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace benchsupport {

// Seconds since this process started (Linux: its start time against the system's uptime), so that a
// start-up figure counts what runs before main as well.
inline double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    std::istringstream rest(close == std::string::npos ? std::string() : text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    // Field 22 of the file is the start time; the text after ")" begins at field 3.
    for (int i = 3; i <= 22 && rest >> field; ++i) {
        if (i == 22) {
            startTicks = std::stoull(field);
        }
    }
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

} // namespace benchsupport

#include "baseutils/utils/GUID.hpp"

#include "platform/error/Error.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

namespace baseutils {

namespace {
void fill(std::uint8_t* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t got = ::getrandom(out + done, n - done, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw platform::Error("the system's random source failed");
        }
        done += static_cast<std::size_t>(got);
    }
}
} // namespace

std::string GUID::_guid() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    std::uint8_t bytes[32];
    fill(bytes, sizeof bytes);
    std::size_t next = 0;
    for (char& c : out) {
        if (c != 'x' && c != 'y') {
            continue;
        }
        const int r = bytes[next++] & 15;
        c = kHex[c == 'x' ? r : ((r & 3) | 8)];
    }
    return out;
}

} // namespace baseutils

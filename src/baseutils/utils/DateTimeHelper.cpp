/*
 * Turns times into text and text into times. Durations go through one shared path: truncate makes
 * whole 32-bit numbers, split breaks seconds into hours, minutes and seconds, and each formatter
 * decides which of the three to show. Dates go through localTime, which reports failure so that
 * the caller can return its NaN text. Parsing runs the other way: cut separates the fields, then
 * leadingInt reads them leniently or strictNumber strictly. No state is kept between calls, but
 * results depend on the device's time zone.
 */
#include "baseutils/utils/DateTimeHelper.hpp"

#include "baseutils/utils/ObjectUtils.hpp"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <vector>

namespace baseutils {

namespace {

// The remainder modulo 2^32 is lifted into 0 to 2^32 - 1 before the cast, because casting a
// negative or oversized double straight to an integer is undefined. So 4294967297 gives 1, and
// -1.5 becomes -1, then 4294967295, and comes back as -1.
int truncate(double v) {
    if (!std::isfinite(v)) {
        return 0;
    }
    double t = std::trunc(v);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) {
        m += 4294967296.0;
    }
    return static_cast<int>(static_cast<std::uint32_t>(m));
}

struct Split {
    int h, m, s;
};

// Each smaller unit is what remains after the larger ones are taken out: 3725 gives h = 1, m =
// trunc(62.08 - 60) = 2 and s = 3725 - 3720 = 5. Truncation is toward zero, so a negative duration
// has its sign on every nonzero part: -65 gives 0, -1, -5.
Split split(double t) {
    const int h = truncate(t / 3600);
    const int m = truncate(t / 60 - h * 60.0);
    const int s = truncate(t - (h * 3600.0 + m * 60.0));
    return {h, m, s};
}

std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The result holds at least one part, even for empty text, so callers may use back() and [0]
// unchecked. Neighbouring separators give an empty part between them. At the last part the length
// passed to substr is huge, and substr cuts it to the end of the text.
std::vector<std::string> cut(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(sep, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// The leading integer of a field ("12", " 7", "-3"), or 0 when there is none.
long leadingInt(const std::string& field) {
    return std::strtol(field.c_str(), nullptr, 10);
}

// A whole field as a number, as the scripts' Number(text) reads it: blanks around are allowed, an
// empty field is 0, anything else that is not a number is NaN.
double strictNumber(const std::string& field) {
    std::size_t a = field.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) {
        return 0.0;
    }
    std::size_t b = field.find_last_not_of(" \t\r\n");
    std::string core = field.substr(a, b - a + 1);
    char* end = nullptr;
    double v = std::strtod(core.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" ends early and is refused, where
    // leadingInt would read 12.
    if (end != core.c_str() + core.size()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return v;
}

bool localTime(double date, std::tm& out) {
    if (!std::isfinite(date)) {
        return false;
    }
    // Rounding down rather than toward zero keeps times before 1970 in the right second: -1 ms
    // belongs to second -1, not to second 0.
    auto secs = static_cast<std::time_t>(std::floor(date / 1000.0));
    return localtime_r(&secs, &out) != nullptr;
}

} // namespace

double DateTimeHelper::now() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string DateTimeHelper::_dateFormater(double date) {
    std::tm t{};
    if (!localTime(date, t)) {
        return "NaN undefined NaN";
    }
    return std::to_string(t.tm_mday) + " " + std::string(MONTHS[static_cast<std::size_t>(t.tm_mon)]) + " " +
           std::to_string(t.tm_year + 1900);
}

int DateTimeHelper::_msToSeconds(double ms) {
    return truncate(ms / 1000);
}
int DateTimeHelper::_msToMinutes(double ms) {
    return truncate(ms / 60000);
}
int DateTimeHelper::_msToHours(double ms) {
    return truncate(ms / 3600000);
}
int DateTimeHelper::_msToDays(double ms) {
    return truncate(ms / 86400000);
}

// Each unit is the whole elapsed time in that unit, not a remainder, so the checks must run from
// the smallest unit up. With 90 minutes elapsed, minutes is 90 and fails both minute checks, then
// hours is 1 and gives "1 hour ago".
std::string DateTimeHelper::_dateValidator(double date, std::optional<double> nowMs) {
    const double e = nowMs.value_or(now()) - date;
    const int minutes = _msToMinutes(e);
    const int hours = _msToHours(e);
    const int days = _msToDays(e);
    if (minutes == 1) {
        return "1 minute ago";
    }
    if (minutes < 60) {
        return std::to_string(minutes) + " minutes ago";
    }
    if (hours == 1) {
        return "1 hour ago";
    }
    if (hours < 24) {
        return std::to_string(hours) + " hours ago";
    }
    if (days == 1) {
        return "1 day ago";
    }
    if (days < 4) {
        return std::to_string(days) + " days ago";
    }
    return _dateFormater(date);
}

std::string DateTimeHelper::_basicDateFormat(double time) {
    std::tm t{};
    if (!localTime(time, t)) {
        return "NaN/NaN/NaN";
    }
    return std::to_string(t.tm_mday) + "/" + std::to_string(t.tm_mon + 1) + "/" +
           std::to_string(t.tm_year + 1900);
}

// Reads the fields from the right, so the seconds are last however many fields there are. For
// "1:02:03.5" the seconds give 3000, the fraction 500, the minutes 120000 and the hours 3600000,
// in all 3723500.
int DateTimeHelper::_getMilisecondsFromStringInterval(const std::string& date) {
    const auto fields = cut(date, ':');
    const auto last = cut(fields.back(), '.');
    double ms = static_cast<double>(leadingInt(last[0])) * 1000.0;
    if (last.size() == 2) {
        // A decimal fraction of a second: ".5" is half a second, ".05" fifty milliseconds.
        std::size_t digits = 0;
        while (digits < last[1].size() && last[1][digits] >= '0' && last[1][digits] <= '9') {
            ++digits;
        }
        if (digits > 0) {
            // The tiny addition keeps a product that lands just under a whole number from losing a
            // millisecond when truncated.
            ms +=
                std::trunc(std::strtod(("0." + last[1].substr(0, digits)).c_str(), nullptr) * 1000.0 + 1e-9);
        }
    }
    // Fields before the seconds, from the right: minutes, hours, days.
    static constexpr double kUnits[] = {60000.0, 3600000.0, 86400000.0};
    const std::size_t n = fields.size();
    // k + 1 < n stops before the index would pass the first field; fields left of the days are
    // ignored.
    for (std::size_t k = 0; k < 3 && k + 1 < n; ++k) {
        ms += static_cast<double>(leadingInt(fields[n - 2 - k])) * kUnits[k];
    }
    return truncate(ms);
}

std::string DateTimeHelper::_formatTimeInterval(double secs) {
    const auto [h, m, s] = split(secs);
    if (h == 0 && m == 0) {
        return std::to_string(s) + "s";
    }
    if (h == 0) {
        return std::to_string(m) + "m " + std::to_string(s) + "s";
    }
    return std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(s) + "s";
}

// Hours are not folded into days: 90000000 ms is written "25:00:00".
std::string DateTimeHelper::_getTimeFormat(double milisecs) {
    const auto [h, m, s] = split(milisecs / 1000);
    return two(h) + ":" + two(m) + ":" + two(s);
}

std::string DateTimeHelper::_formatTimeIntervalToShop(double milisecs, bool withSeconds) {
    // Without this check truncate would turn NaN into 0 and the text would read "0s".
    if (std::isnan(milisecs)) {
        return "";
    }
    const auto [h, m, s] = split(milisecs / 1000);
    const std::string hs = std::to_string(h), ms = std::to_string(m), ss = std::to_string(s);
    if (h == 0 && m == 0) {
        return ss + "s";
    }
    if (h == 0) {
        return ms + "m " + ss + "s";
    }
    if (h > 0 || withSeconds) {
        return hs + "h " + ms + "m " + ss + "s";
    }
    return hs + "h " + ms + "m ";
}

// Once there are hours the seconds are dropped, so 3605000 ms reads "1h", while 125000 ms keeps
// them as "2m 5s".
std::string DateTimeHelper::_formatTimeIntervalToShopSortVersion(double milisecs) {
    const auto [h, m, s] = split(milisecs / 1000);
    if (h == 0 && m == 0) {
        return std::to_string(s) + "s";
    }
    if (h == 0) {
        return s == 0 ? std::to_string(m) + "m" : std::to_string(m) + "m " + std::to_string(s) + "s";
    }
    return m == 0 ? std::to_string(h) + "h" : std::to_string(h) + "h " + std::to_string(m) + "m";
}

std::string DateTimeHelper::_formatTimeIntervalDigital(double secs) {
    const auto [h, m, s] = split(secs);
    if (h == 0) {
        return two(m) + ":" + two(s);
    }
    return two(h) + ":" + two(m) + ":" + two(s);
}

// NaN fails both comparisons and is written without a zero in front. Fractions keep their digits:
// 1.5 becomes "01.5".
std::string DateTimeHelper::_addLeadingZero(double n) {
    const std::string text = ObjectUtils::numberText(n);
    return (n > -1 && n < 10) ? "0" + text : text;
}

// Fills seven slots, year to milliseconds, and lets mktime normalise them as local time.
// "2015-3-5-14:30:00:250" fills 2015, 3, 5, 14, 30, 0, 250. Slots left at 0 roll back: "2015"
// alone means month 0 and day 0, which is 30 November 2014.
double DateTimeHelper::_getDateFromString(const std::string& date) {
    const auto pieces = cut(date, '-');
    double v[7] = {0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < pieces.size(); ++i) {
        v[i] = strictNumber(pieces[i]);
    }
    if (pieces.size() > 3) {
        const auto clock = cut(pieces[3], ':');
        for (std::size_t i = 0; i < 4 && i < clock.size(); ++i) {
            v[3 + i] = strictNumber(clock[i]);
        }
    }
    // This must come before the casts below, since casting NaN or a value outside the int range is
    // undefined. The limit also leaves room for subtracting 1900 from the year.
    for (double x : v) {
        // Beyond a few billion no field makes a date the calendar can hold.
        if (!std::isfinite(x) || std::fabs(x) > 2e9) {
            return std::numeric_limits<double>::quiet_NaN();
        }
    }
    double year = std::trunc(v[0]);
    if (year >= 0 && year <= 99) {
        year += 1900;
    }
    std::tm t{};
    t.tm_year = static_cast<int>(year) - 1900;
    t.tm_mon = static_cast<int>(std::trunc(v[1])) - 1;
    t.tm_mday = static_cast<int>(std::trunc(v[2]));
    t.tm_hour = static_cast<int>(std::trunc(v[3]));
    t.tm_min = static_cast<int>(std::trunc(v[4]));
    t.tm_sec = static_cast<int>(std::trunc(v[5]));
    // A negative value makes mktime work out from the zone's rules whether summer time applies on
    // that date.
    t.tm_isdst = -1;
    const std::time_t secs = std::mktime(&t);
    if (secs == static_cast<std::time_t>(-1) && t.tm_year != 69) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // std::tm has no field below seconds, so milliseconds are added afterwards; 1500 simply moves
    // the result on by a second and a half.
    return static_cast<double>(secs) * 1000.0 + std::trunc(v[6]);
}

} // namespace baseutils

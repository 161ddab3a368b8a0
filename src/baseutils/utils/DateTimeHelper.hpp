#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace baseutils {

// Text forms of dates and durations. A date is a time in milliseconds since 1 January 1970 UTC
// (NaN for an invalid date), read and built in the device's local time zone. "Truncated" means
// converted to a 32-bit int as the game's scripts do: the fraction dropped toward zero, values
// beyond the range wrapped modulo 2^32, NaN giving 0.
class DateTimeHelper {
public:
    static constexpr std::array<std::string_view, 12> MONTHS{"January",   "February", "March",    "April",
                                                             "May",       "June",     "July",     "August",
                                                             "September", "October",  "November", "December"};

    // "5 March 2015".
    static std::string _dateFormater(double date);
    static int _msToSeconds(double ms);
    static int _msToMinutes(double ms);
    static int _msToHours(double ms);
    static int _msToDays(double ms);
    // How long before `now` (default: the current time) the date was: "1 minute ago", "5 hours ago",
    // "2 days ago", or the date itself from 4 days on.
    static std::string _dateValidator(double date, std::optional<double> now = std::nullopt);
    // "5/3/2015".
    static std::string _basicDateFormat(double time);
    // "h:m:s.fff" (or "m:s", "s", "d:h:m:s") as milliseconds; a field that is not a number reads as 0.
    static int _getMilisecondsFromStringInterval(const std::string& date);
    // "1h 2m 5s", "2m 5s", "59s".
    static std::string _formatTimeInterval(double secs);
    // "01:02:05".
    static std::string _getTimeFormat(double milisecs);
    static std::string _formatTimeIntervalToShop(double milisecs, bool withSeconds = false);
    // At most two units: "1h", "1h 2m", "2m", "2m 5s", "5s".
    static std::string _formatTimeIntervalToShopSortVersion(double milisecs);
    // "01:05" below an hour, else "01:02:05".
    static std::string _formatTimeIntervalDigital(double secs);
    // "07" for 7, "10" for 10.
    static std::string _addLeadingZero(double n);
    // "year-month-day-hours:minutes:seconds:milliseconds"; missing pieces count 0, values out of
    // range roll over, years 0 to 99 mean 1900 to 1999; a piece that is not a number gives NaN.
    static double _getDateFromString(const std::string& date);

    // The current time in milliseconds since 1970.
    static double now();
};

} // namespace baseutils

/*
 * Checks the texts DateTimeHelper makes from durations and dates, and the numbers it reads back
 * from date and interval strings. Most tests are tables of inputs with the exact text or value
 * expected. Dates are read and printed in local time, so the fixture sets one time zone before
 * each test and puts the old one back afterwards.
 */
#include "baseutils/utils/DateTimeHelper.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

using baseutils::DateTimeHelper;

namespace {
// Dates are local: the tests fix the time zone.
class DateTimeHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The value is copied because the setenv below may invalidate the pointer that getenv
        // returned. An empty optional means TZ was not set at all, so TearDown removes it instead
        // of setting it to an empty text.
        saved = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "Europe/Prague", 1);
        // The C library takes over the changed TZ here, before a test converts a date.
        tzset();
    }
    void TearDown() override {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::optional<std::string> saved;
};
const double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST_F(DateTimeHelperTest, DurationTexts) {
    // Units differ between the functions: _formatTimeInterval and _formatTimeIntervalDigital take
    // seconds, the others that format a time take milliseconds. So 3725 and 3725000 both give "1h
    // 2m 5s". The short shop form drops the seconds once there are hours.
    const struct {
        std::string got, expected;
    } cases[] = {
        {DateTimeHelper::_formatTimeInterval(3725), "1h 2m 5s"},
        {DateTimeHelper::_formatTimeInterval(125), "2m 5s"},
        {DateTimeHelper::_formatTimeInterval(59.9), "59s"},
        {DateTimeHelper::_formatTimeInterval(3600), "1h 0m 0s"},
        {DateTimeHelper::_formatTimeIntervalToShopSortVersion(3600000), "1h"},
        {DateTimeHelper::_formatTimeIntervalToShopSortVersion(3720000), "1h 2m"},
        {DateTimeHelper::_formatTimeIntervalToShopSortVersion(3725000), "1h 2m"},
        {DateTimeHelper::_formatTimeIntervalToShopSortVersion(120000), "2m"},
        {DateTimeHelper::_formatTimeIntervalToShopSortVersion(125000), "2m 5s"},
        {DateTimeHelper::_formatTimeIntervalToShopSortVersion(kNaN), "0s"},
        {DateTimeHelper::_formatTimeIntervalToShop(kNaN), ""},
        {DateTimeHelper::_formatTimeIntervalToShop(3725000), "1h 2m 5s"},
        {DateTimeHelper::_formatTimeIntervalToShop(3725000, true), "1h 2m 5s"},
        {DateTimeHelper::_formatTimeIntervalToShop(-3725000), "-1h -2m "},
        {DateTimeHelper::_formatTimeIntervalToShop(-3725000, true), "-1h -2m -5s"},
        {DateTimeHelper::_getTimeFormat(3725000), "01:02:05"},
        {DateTimeHelper::_getTimeFormat(-1000), "00:00:0-1"},
        {DateTimeHelper::_getTimeFormat(123 * 3600000.0), "123:00:00"},
        {DateTimeHelper::_formatTimeIntervalDigital(65), "01:05"},
        {DateTimeHelper::_formatTimeIntervalDigital(3725), "01:02:05"},
        {DateTimeHelper::_addLeadingZero(7), "07"},
        {DateTimeHelper::_addLeadingZero(10), "10"},
        {DateTimeHelper::_addLeadingZero(-0.5), "0-0.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST_F(DateTimeHelperTest, DatesAndAgoTexts) {
    const double date = DateTimeHelper::_getDateFromString("2015-3-5-14:30:00:250");
    EXPECT_EQ(DateTimeHelper::_dateFormater(date), "5 March 2015");
    EXPECT_EQ(DateTimeHelper::_basicDateFormat(date), "5/3/2015");
    // The last field of the date text is milliseconds; the rest adds up to whole seconds, so the
    // remainder is 250.
    EXPECT_EQ(std::fmod(date, 1000.0), 250);
    // A missing day counts as day 0 and rolls back to the last day of February; month 13 below
    // rolls on to January 2016.
    EXPECT_EQ(DateTimeHelper::_basicDateFormat(DateTimeHelper::_getDateFromString("2015-3")), "28/2/2015");
    EXPECT_EQ(DateTimeHelper::_basicDateFormat(DateTimeHelper::_getDateFromString("2015-13-1")), "1/1/2016");
    EXPECT_EQ(DateTimeHelper::_basicDateFormat(DateTimeHelper::_getDateFromString("99-1-2")), "2/1/1999");
    EXPECT_TRUE(std::isnan(DateTimeHelper::_getDateFromString("2015-March-5")));

    const struct {
        double secondsAgo;
        std::string text;
    } cases[] = {
        {119, "1 minute ago"},     {30, "0 minutes ago"},       {59 * 60, "59 minutes ago"},
        {3600, "1 hour ago"},      {5 * 3600, "5 hours ago"},   {86400, "1 day ago"},
        {3 * 86400, "3 days ago"}, {5 * 86400, "5 March 2015"},
    };
    for (const auto& c : cases) {
        // The current time is passed in as the second argument, so the result doesn't depend on
        // the clock. Units are cut, not rounded: 119 s is still 1 minute.
        EXPECT_EQ(DateTimeHelper::_dateValidator(date, date + c.secondsAgo * 1000), c.text) << c.secondsAgo;
    }
}

TEST_F(DateTimeHelperTest, IntervalTexts) {
    // Digits after the point are a decimal fraction of a second: "5.5" is 500 ms past 5 s, "5.05"
    // only 50 ms. Fields count from the right, up to days: "1:00:00:01" is 86400 s + 1 s. An
    // unreadable field counts as 0.
    const struct {
        const char* text;
        int ms;
    } cases[] = {
        {"5", 5000},      {"5.5", 5500},        {"5.500", 5500},          {"5.05", 5050},
        {"2:05", 125000}, {"1:02:05", 3725000}, {"1:00:00:01", 86401000}, {"x:5", 5000},
        {"abc", 0},       {"1.2.3", 1000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeHelper::_getMilisecondsFromStringInterval(c.text), c.ms) << c.text;
    }
}

/*
 * Checks RFC 3339 output and input in UTC. The formatter always writes "+00:00" and shows a
 * fraction only when it is non-zero, using 3, 6 or 9 digits, whichever is the shortest that is
 * exact. The parser accepts numeric offsets, lower-case t and z, fractions longer than nine digits
 * and second 60. Parsed times are checked to the minute through format_utc_minutes, plus one exact
 * check.
 */
#include <gtest/gtest.h>

#include "platform/core/utc_time.hpp"

namespace {

using namespace std::chrono;

TEST(Rfc3339Utc, FractionOnlyWhenNotZeroInTheShortestExactWidth) {
    const sys_time<nanoseconds> epoch{};
    struct Case {
        nanoseconds offset;
        const char* text;
    };
    // 120000 ns needs six digits, since three would not be exact, so it prints as .000120. At -1
    // ns the time falls back to the previous day with nine nines.
    const Case cases[] = {
        {nanoseconds{0}, "1970-01-01T00:00:00+00:00"},
        {milliseconds{1500}, "1970-01-01T00:00:01.500+00:00"},
        {microseconds{1000001}, "1970-01-01T00:00:01.000001+00:00"},
        {nanoseconds{1000000001}, "1970-01-01T00:00:01.000000001+00:00"},
        {nanoseconds{120000}, "1970-01-01T00:00:00.000120+00:00"},
        {nanoseconds{-1}, "1969-12-31T23:59:59.999999999+00:00"},
        {seconds{-86400}, "1969-12-31T00:00:00+00:00"},
        {sys_days{2024y / February / 29} - sys_days{} + hours{23} + minutes{59} + seconds{58} + milliseconds{7},
         "2024-02-29T23:59:58.007+00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::format_rfc3339_utc(time_point_cast<system_clock::duration>(epoch + c.offset)), c.text);
    }
}

}  // namespace

namespace {

using namespace std::chrono;

TEST(Rfc3339Parse, OffsetsFractionsAndRejects) {
    struct Case {
        const char* text;
        const char* minute;  // nullptr: refused
    };
    // The offset is subtracted: 23:30+02:00 gives 21:30 UTC, and 23:30-02:30 gives 02:00 the next
    // day. Second 60 rolls into the next minute, here into the next year. Refused inputs include a
    // space for T, a missing or colon-less offset, an empty fraction, trailing space, a one-digit
    // month, hour 24 and 29 February in a non-leap year.
    const Case cases[] = {
        {"2024-05-01T23:30:00+02:00", "2024-05-01 21:30 UTC"},
        {"2024-05-01T23:30:00-02:30", "2024-05-02 02:00 UTC"},
        {"2024-12-31t23:59:59.999999999z", "2024-12-31 23:59 UTC"},
        {"2024-02-29T00:00:00Z", "2024-02-29 00:00 UTC"},
        {"1969-12-31T23:59:30.5+00:00", "1969-12-31 23:59 UTC"},
        {"2024-01-01T00:00:00.1234567891234Z", "2024-01-01 00:00 UTC"},
        {"2016-12-31T23:59:60Z", "2017-01-01 00:00 UTC"},
        {"", nullptr},
        {"not a time", nullptr},
        {"2023-02-29T00:00:00Z", nullptr},
        {"2024-13-01T00:00:00Z", nullptr},
        {"2024-05-01T24:00:00Z", nullptr},
        {"2024-05-01 23:30:00Z", nullptr},
        {"2024-05-01T23:30:00", nullptr},
        {"2024-05-01T23:30:00.Z", nullptr},
        {"2024-05-01T23:30:00+0200", nullptr},
        {"2024-05-01T23:30:00+02:00 ", nullptr},
        {"2024-5-01T23:30:00Z", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = platform::parse_rfc3339(c.text);
        if (c.minute == nullptr) {
            EXPECT_FALSE(t.has_value());
        } else {
            ASSERT_TRUE(t.has_value());
            EXPECT_EQ(platform::format_utc_minutes(*t), c.minute);
        }
    }
    // Minutes hide the fraction, so this checks it exactly: ".5" gives 1500 ms past the epoch.
    EXPECT_EQ(platform::parse_rfc3339("1970-01-01T00:00:01.5Z"), system_clock::time_point{} + milliseconds{1500});
}

}  // namespace

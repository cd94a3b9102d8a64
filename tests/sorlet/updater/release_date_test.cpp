/*
 * Checks parse_release_date against timestamps such as 2025-01-31T09:05:00Z, and checks the text
 * that release_date_text prints for each accepted one. It also checks the range limits of the
 * 64-bit nanosecond clock, with the time-zone offset taken into account.
 */
#include <gtest/gtest.h>

#include "sorlet/updater/release_date.hpp"

namespace {

using sorlet::updater::parse_release_date;
using sorlet::updater::release_date_text;

TEST(ReleaseDate, TextFormOfFeedDates) {
    struct Case {
        const char* feed;
        const char* text;  // nullptr: refused
    };
    // The table shows these rules: 'T' and 'Z' are accepted in either case. The hour prints
    // without a leading zero. Trailing zeros of the fraction are dropped but one digit stays, and
    // digits past nine are cut off (.5000000009 gives .5). -00:00 prints as +00:00:00, and the
    // wall time is kept at its own offset. February 29 exists only in leap years. Hour 24, missing
    // seconds or offset, one-digit fields, an empty fraction and trailing spaces are refused.
    const Case cases[] = {
        {"2025-01-31T09:05:00Z", "2025-01-31 9:05:00.0 +00:00:00"},
        {"2025-01-31T00:00:00z", "2025-01-31 0:00:00.0 +00:00:00"},
        {"2025-01-31T23:59:59.120Z", "2025-01-31 23:59:59.12 +00:00:00"},
        {"2025-01-31T11:05:00.000000001+02:00", "2025-01-31 11:05:00.000000001 +02:00:00"},
        {"2025-01-31t11:05:00.5000000009+02:00", "2025-01-31 11:05:00.5 +02:00:00"},
        {"2025-01-31T09:05:00-00:00", "2025-01-31 9:05:00.0 +00:00:00"},
        {"2025-01-31T04:05:00-05:30", "2025-01-31 4:05:00.0 -05:30:00"},
        {"2024-02-29T10:00:00Z", "2024-02-29 10:00:00.0 +00:00:00"},
        {"2025-02-29T10:00:00Z", nullptr},
        {"2025-01-31T24:00:00Z", nullptr},
        {"2025-01-31T09:05:00", nullptr},
        {"2025-01-31T09:05Z", nullptr},
        {"2025-01-31T09:05:00.Z", nullptr},
        {"2025-1-31T09:05:00Z", nullptr},
        {"2025-01-31T09:05:00+2:00", nullptr},
        {"2025-01-31T09:05:00+24:00", nullptr},
        {"2025-01-31T09:05:00Z ", nullptr},
        {"", nullptr},
    };
    // Refused inputs only need to fail; accepted ones must print exactly the expected text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        auto d = parse_release_date(c.feed);
        if (!c.text) {
            EXPECT_FALSE(d.ok());
            continue;
        }
        ASSERT_TRUE(d.ok()) << d.error().message;
        EXPECT_EQ(release_date_text(d.value()), c.text);
    }
}

// The clock counts 64-bit nanoseconds: 1677-09-21T00:12:43.145224192Z to
// 2262-04-11T23:47:16.854775807Z. A date beyond is as unreadable as a malformed one.
TEST(ReleaseDate, DatesTheClockCannotHoldAreRefused) {
    struct Case {
        const char* feed;
        const char* text;  // nullptr: refused
    };
    // The limits are checked in UTC: 1677-09-20T23:12:43.145224192-01:00 is exactly the minimum
    // instant and passes. The same wall time at +01:00 is two hours earlier than that case and is
    // refused. Likewise 22:47:16.854775808-01:00 is one nanosecond past the maximum.
    const Case cases[] = {
        {"1677-09-21T00:12:43.145224192Z", "1677-09-21 0:12:43.145224192 +00:00:00"},
        {"1677-09-21T00:12:43.145224191Z", nullptr},
        {"1677-09-21T00:12:42Z", nullptr},
        {"1677-09-20T23:12:43.145224192-01:00", "1677-09-20 23:12:43.145224192 -01:00:00"},
        {"1677-09-21T00:12:43.145224192+01:00", nullptr},
        {"1600-01-01T00:00:00Z", nullptr},
        {"0000-01-01T00:00:00Z", nullptr},
        {"2262-04-11T23:47:16.854775807Z", "2262-04-11 23:47:16.854775807 +00:00:00"},
        {"2262-04-11T23:47:16.854775808Z", nullptr},
        {"2262-04-11T23:47:17Z", nullptr},
        {"2262-04-12T00:47:16.854775807+01:00", "2262-04-12 0:47:16.854775807 +01:00:00"},
        {"2262-04-11T22:47:16.854775808-01:00", nullptr},
        // Held as a point in time, though its wall-clock fields at the offset are not.
        {"2262-04-11T23:59:59.999999999+23:59", "2262-04-11 23:59:59.999999999 +23:59:00"},
        {"2300-01-01T00:00:00Z", nullptr},
        {"9999-12-31T23:59:59.999999999Z", nullptr},
    };
    // Boundary dates also go through the text form, so the printed fields must match at the
    // extremes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        auto d = parse_release_date(c.feed);
        if (!c.text) {
            EXPECT_FALSE(d.ok()) << release_date_text(d.value());
            continue;
        }
        ASSERT_TRUE(d.ok()) << d.error().message;
        EXPECT_EQ(release_date_text(d.value()), c.text);
    }
}

}  // namespace

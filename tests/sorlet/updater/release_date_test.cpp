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

}  // namespace

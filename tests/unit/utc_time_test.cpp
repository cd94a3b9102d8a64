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
    const Case cases[] = {
        {nanoseconds{0}, "1970-01-01T00:00:00+00:00"},
        {milliseconds{1500}, "1970-01-01T00:00:01.500+00:00"},
        {microseconds{1000001}, "1970-01-01T00:00:01.000001+00:00"},
        {nanoseconds{1000000001}, "1970-01-01T00:00:01.000000001+00:00"},
        {nanoseconds{120000}, "1970-01-01T00:00:00.000120+00:00"},
        {nanoseconds{-1}, "1969-12-31T23:59:59.999999999+00:00"},
        {seconds{-86400}, "1969-12-31T00:00:00+00:00"},
        {sys_days{2024y / February / 29} - sys_days{} + hours{23} + minutes{59} + seconds{58} +
             milliseconds{7},
         "2024-02-29T23:59:58.007+00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::format_rfc3339_utc(time_point_cast<system_clock::duration>(epoch + c.offset)), c.text);
    }
}

}  // namespace

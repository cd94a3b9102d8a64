#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/result.hpp"

namespace sorlet::updater {

// A publication date-time as the feed gives it: the wall-clock fields at its UTC offset.
struct ReleaseDate {
    int year = 0;
    unsigned month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::uint32_t nanosecond = 0;
    int offset_seconds = 0;  // east of UTC

    friend bool operator==(const ReleaseDate&, const ReleaseDate&) = default;
};

// An RFC 3339 date-time ("2025-01-31T09:05:00Z", "...T11:05:00.25+02:00"), kept at its offset.
platform::Result<ReleaseDate> parse_release_date(std::string_view text);

// "2025-01-31 9:05:00.0 +00:00:00": hour without a leading zero, the fraction without
// trailing zeros but with at least one digit, the offset with its seconds.
std::string release_date_text(const ReleaseDate& date);

}  // namespace sorlet::updater

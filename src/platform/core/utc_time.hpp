#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// RFC 3339 text of a UTC time: "YYYY-MM-DDTHH:MM:SS", a fraction only when the sub-second part
// is not zero (3, 6 or 9 digits, the shortest that holds it exactly), then "+00:00".
std::string format_rfc3339_utc(std::chrono::system_clock::time_point t);

// An RFC 3339 date-time ("2024-05-01T23:30:00+02:00", "...Z", any fraction; "T" and "Z" of
// either case) as a point in time; none for anything else, an impossible date and a time the
// clock cannot hold (before 1677-09-21 or after 2262-04-11) included.
std::optional<std::chrono::system_clock::time_point> parse_rfc3339(std::string_view text);

// "YYYY-MM-DD HH:MM UTC": the minute of a UTC time, as the reports print it.
std::string format_utc_minutes(std::chrono::system_clock::time_point t);

}  // namespace platform

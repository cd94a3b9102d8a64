#pragma once
#include <chrono>
#include <string>

namespace platform {

// RFC 3339 text of a UTC time: "YYYY-MM-DDTHH:MM:SS", a fraction only when the sub-second part
// is not zero (3, 6 or 9 digits, the shortest that holds it exactly), then "+00:00".
std::string format_rfc3339_utc(std::chrono::system_clock::time_point t);

}  // namespace platform

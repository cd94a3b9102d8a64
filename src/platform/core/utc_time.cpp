#include "platform/core/utc_time.hpp"

#include <cstdio>

namespace platform {

std::string format_rfc3339_utc(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ns = time_point_cast<nanoseconds>(t);
    // floor, not truncation, so times before 1970 land on the right day and second.
    const auto day = floor<days>(ns);
    const year_month_day date{day};
    const auto since_midnight = ns - day;
    const hh_mm_ss<nanoseconds> clock_time{since_midnight};
    const long long fraction = clock_time.subseconds().count();

    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                          static_cast<long long>(clock_time.hours().count()),
                          static_cast<long long>(clock_time.minutes().count()),
                          static_cast<long long>(clock_time.seconds().count()));
    std::string out(buf, static_cast<std::size_t>(n));
    if (fraction != 0) {
        if (fraction % 1000000 == 0)
            n = std::snprintf(buf, sizeof buf, ".%03lld", fraction / 1000000);
        else if (fraction % 1000 == 0)
            n = std::snprintf(buf, sizeof buf, ".%06lld", fraction / 1000);
        else
            n = std::snprintf(buf, sizeof buf, ".%09lld", fraction);
        out.append(buf, static_cast<std::size_t>(n));
    }
    out += "+00:00";
    return out;
}

}  // namespace platform

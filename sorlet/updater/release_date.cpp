#include "sorlet/updater/release_date.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

#include "platform/core/utc_time.hpp"

namespace sorlet::updater {

platform::Result<ReleaseDate> parse_release_date(std::string_view s) {
    const auto bad = [&] { return platform::make_error(fmt::format("invalid RFC 3339 date-time: {}", s)); };
    const auto instant = platform::parse_rfc3339(s);
    if (!instant) return bad();
    // The instant is checked above; the text form keeps the feed's own offset.
    int offset = 0;
    if (s.back() != 'Z' && s.back() != 'z') {
        const std::string_view tail = s.substr(s.size() - 6);
        const int hours = (tail[1] - '0') * 10 + (tail[2] - '0');
        const int minutes = (tail[4] - '0') * 10 + (tail[5] - '0');
        offset = (tail[0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    }
    using namespace std::chrono;
    // The wall clock at the offset may lie beyond what the clock holds (the last day of its
    // range at +23:59), so it is counted in whole seconds with the fraction apart.
    const auto since_epoch = duration_cast<nanoseconds>(instant->time_since_epoch());
    auto whole = duration_cast<seconds>(since_epoch);
    auto fraction = since_epoch - whole;
    if (fraction < nanoseconds::zero()) {
        fraction += seconds{1};
        whole -= seconds{1};
    }
    const sys_seconds local{whole + seconds(offset)};
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{local - day};
    ReleaseDate d;
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<unsigned>(ymd.month());
    d.day = static_cast<unsigned>(ymd.day());
    d.hour = static_cast<unsigned>(time.hours().count());
    d.minute = static_cast<unsigned>(time.minutes().count());
    d.second = static_cast<unsigned>(time.seconds().count());
    d.nanosecond = static_cast<std::uint32_t>(fraction.count());
    d.offset_seconds = offset;
    return d;
}

std::string release_date_text(const ReleaseDate& d) {
    std::string fraction = fmt::format("{:09}", d.nanosecond);
    while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    const int off = std::abs(d.offset_seconds);
    return fmt::format("{:04}-{:02}-{:02} {}:{:02}:{:02}.{} {}{:02}:{:02}:{:02}", d.year, d.month, d.day, d.hour,
                       d.minute, d.second, fraction, d.offset_seconds < 0 ? '-' : '+', off / 3600, off / 60 % 60,
                       off % 60);
}

}  // namespace sorlet::updater

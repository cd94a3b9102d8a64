/*
 * Converts between system_clock time points and text: RFC 3339 output in UTC, RFC 3339 input with
 * any offset, and a minute-resolution report form. Formatting splits a time into a day count and
 * the time since midnight, then prints the fields with snprintf. Parsing checks fixed positions
 * for the date and time fields, reads an optional fraction and a required zone, and does the
 * arithmetic in whole seconds. on_system_clock then adds the fraction and refuses results the
 * nanosecond clock cannot represent.
 */
#include "platform/core/utc_time.hpp"

#include <cstdio>

namespace platform {

std::string format_rfc3339_utc(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // Nanoseconds give subseconds() a fixed unit of 10^-9 s, which the 3, 6 or 9 digit choice
    // below relies on.
    const auto ns = time_point_cast<nanoseconds>(t);
    // floor, not truncation, so times before 1970 land on the right day and second.
    const auto day = floor<days>(ns);
    const year_month_day date{day};
    const auto since_midnight = ns - day;
    const hh_mm_ss<nanoseconds> clock_time{since_midnight};
    // Always 0 to 999,999,999 here, since hh_mm_ss got a non-negative duration under one day.
    const long long fraction = clock_time.subseconds().count();

    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                          static_cast<long long>(clock_time.hours().count()),
                          static_cast<long long>(clock_time.minutes().count()),
                          static_cast<long long>(clock_time.seconds().count()));
    // snprintf's return value is the length written, so the string stops at the terminator.
    std::string out(buf, static_cast<std::size_t>(n));
    if (fraction != 0) {
        // Example: 250,000,000 ns divides by 10^6 and gives ".250". 2,000 ns divides only by 1000
        // and gives ".000002". 1,500 ns gives ".000001500".
        if (fraction % 1000000 == 0)
            n = std::snprintf(buf, sizeof buf, ".%03lld", fraction / 1000000);
        else if (fraction % 1000 == 0)
            n = std::snprintf(buf, sizeof buf, ".%06lld", fraction / 1000);
        else
            n = std::snprintf(buf, sizeof buf, ".%09lld", fraction);
        out.append(buf, static_cast<std::size_t>(n));
    }
    // The zone is always written as "+00:00", never "Z".
    out += "+00:00";
    return out;
}

namespace {

// `count` decimal digits at `at`; false when any is not a digit.
bool read_digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // Bounds are checked before any byte is read, so a short text fails instead of reading past
    // its end.
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// `whole` plus `fraction` (under a second) on the system clock, or none where its count
// (64-bit nanoseconds: 1677-09-21 to 2262-04-11) cannot hold it. The edge seconds are held
// only in part, so they are counted from a whole second inside the range.
std::optional<std::chrono::system_clock::time_point> on_system_clock(std::chrono::sys_seconds whole,
                                                                     std::chrono::nanoseconds fraction) {
    using namespace std::chrono;
    using time_point = system_clock::time_point;
    // These are the first and last whole seconds the clock can hold completely.
    const sys_seconds first = ceil<seconds>(time_point::min());
    const sys_seconds last = floor<seconds>(time_point::max());
    // One second before `first` is still allowed, because a large enough fraction can bring it
    // inside the range.
    if (whole < first - seconds{1} || whole > last) return std::nullopt;
    const auto part = duration_cast<system_clock::duration>(fraction);
    // Only the second just before `first` reaches here. It is counted as first + (fraction - 1 s),
    // so time_point{whole} is never built, since that value would overflow. Example: a 0.9 s
    // fraction gives first - 0.1 s.
    if (whole < first) {
        const time_point base{first};
        const auto before = part - seconds{1};
        if (before < time_point::min() - base) return std::nullopt;
        return base + before;
    }
    const time_point base{whole};
    // Only the last second can overflow when its fraction is added.
    if (whole == last && part > time_point::max() - base) return std::nullopt;
    return base + part;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> parse_rfc3339(std::string_view text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // read_digits at 0 fails on texts shorter than four characters. The size check that follows
    // then guards every fixed index up to 18.
    if (!read_digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !read_digits(text, 5, 2, mo) ||
        text[7] != '-' || !read_digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != 't') ||
        !read_digits(text, 11, 2, h) || text[13] != ':' || !read_digits(text, 14, 2, mi) || text[16] != ':' ||
        !read_digits(text, 17, 2, s))
        return std::nullopt;
    // ok() rejects month 13, day 0 and days a month lacks, such as the 30th of February.
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // A leap second (60) is allowed by the format; it counts as the first second of the next minute.
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;

    std::size_t at = 19;
    nanoseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t first = at;
        long long ns = 0;
        std::size_t digits = 0;
        // Digits past the ninth are consumed but dropped, so finer fractions are truncated to
        // whole nanoseconds.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (digits < 9) {
                ns = ns * 10 + (text[at] - '0');
                ++digits;
            }
            ++at;
        }
        // A "." followed by no digit is refused.
        if (at == first) return std::nullopt;
        // Scales to nanoseconds: ".5" read as 5 with one digit becomes 500,000,000.
        for (; digits < 9; ++digits) ns *= 10;
        fraction = nanoseconds{ns};
    }
    // A zone is required; a text ending after the seconds or the fraction is refused.
    if (at >= text.size()) return std::nullopt;
    minutes offset{0};
    if (text[at] == 'Z' || text[at] == 'z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        int oh = 0, om = 0;
        // The size test comes before text[at + 3] is read, and read_digits bounds the other reads.
        if (!read_digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !read_digits(text, at + 4, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offset = hours{oh} + minutes{om};
        // The offset is subtracted below to reach UTC: 23:30 at +02:00 becomes 21:30, and at
        // -02:00 it becomes 01:30 of the next day.
        if (text[at] == '-') offset = -offset;
        at += 6;
    } else {
        return std::nullopt;
    }
    // Anything after the zone makes the whole text invalid.
    if (at != text.size()) return std::nullopt;

    // Counted in seconds, which hold any four-digit year; the clock's own count may not.
    return on_system_clock(sys_days{date} + hours{h} + minutes{mi} + seconds{s} - offset, fraction);
}

std::string format_utc_minutes(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // floor drops seconds toward the past, so 23:59:59.9 prints as 23:59, also for times before
    // 1970.
    const auto m = floor<minutes>(t);
    const auto day = floor<days>(m);
    const year_month_day date{day};
    const hh_mm_ss<minutes> clock_time{m - day};
    char buf[48];
    const int n =
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d UTC", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(clock_time.hours().count()), static_cast<int>(clock_time.minutes().count()));
    return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace platform

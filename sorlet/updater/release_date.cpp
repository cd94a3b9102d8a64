#include "sorlet/updater/release_date.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

namespace sorlet::updater {
namespace {

// Exactly `n` digits at `pos`; advances past them.
bool digits(std::string_view s, std::size_t& pos, std::size_t n, unsigned& out) {
    if (s.size() < pos + n) return false;
    unsigned v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    pos += n;
    out = v;
    return true;
}

bool expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

platform::Result<ReleaseDate> parse_release_date(std::string_view s) {
    const auto bad = [&] { return platform::make_error(fmt::format("invalid RFC 3339 date-time: {}", s)); };
    ReleaseDate d;
    std::size_t p = 0;
    unsigned year = 0;
    if (!digits(s, p, 4, year) || !expect(s, p, '-') || !digits(s, p, 2, d.month) || !expect(s, p, '-') ||
        !digits(s, p, 2, d.day))
        return bad();
    d.year = static_cast<int>(year);
    if (p >= s.size() || (s[p] != 'T' && s[p] != 't' && s[p] != ' ')) return bad();
    ++p;
    if (!digits(s, p, 2, d.hour) || !expect(s, p, ':') || !digits(s, p, 2, d.minute) || !expect(s, p, ':') ||
        !digits(s, p, 2, d.second))
        return bad();
    if (p < s.size() && s[p] == '.') {
        ++p;
        const std::size_t start = p;
        std::uint32_t ns = 0;
        std::size_t n = 0;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
            // Digits past the nanosecond are cut, not rounded.
            if (n < 9) ns = ns * 10 + static_cast<std::uint32_t>(s[p] - '0');
            ++n;
            ++p;
        }
        if (p == start) return bad();
        for (; n < 9; ++n) ns *= 10;
        d.nanosecond = ns;
    }
    if (p >= s.size()) return bad();
    if (s[p] == 'Z' || s[p] == 'z') {
        ++p;
    } else if (s[p] == '+' || s[p] == '-') {
        const int sign = s[p] == '-' ? -1 : 1;
        ++p;
        unsigned oh = 0, om = 0;
        if (!digits(s, p, 2, oh) || !expect(s, p, ':') || !digits(s, p, 2, om) || oh > 23 || om > 59) return bad();
        d.offset_seconds = sign * static_cast<int>(oh * 3600 + om * 60);
    } else {
        return bad();
    }
    if (p != s.size()) return bad();

    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year(d.year), std::chrono::month(d.month), std::chrono::day(d.day)};
    // A leap second (60) is accepted as RFC 3339 allows.
    if (!ymd.ok() || d.hour > 23 || d.minute > 59 || d.second > 60) return bad();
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

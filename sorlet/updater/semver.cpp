/*
 * Parses and orders semantic versions. parse_version cuts the build at the first '+', then the
 * pre-release at the first '-' of what remains, then reads three dot-separated numbers.
 * parse_number and parse_identifiers validate each piece. Build metadata is validated but kept as
 * raw text, while the pre-release is kept as a list of identifiers. compare_versions ranks by the
 * numbers and then by those identifiers, ignoring the build.
 */
#include "sorlet/updater/semver.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace sorlet::updater {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Letters, digits and the hyphen are the only identifier characters; dots are separators, split
// off by parse_identifiers.
bool is_identifier_char(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }
bool all_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), is_digit); }

// `what` names the part in the message. "0" is accepted but "01" is not. The overflow test keeps n
// * 10 + d within u64: with n = 1844674407370955161, d = 5 gives exactly u64::MAX and passes,
// while d = 6 is rejected.
platform::Result<std::uint64_t> parse_number(std::string_view s, const char* what) {
    if (s.empty()) return platform::make_error(fmt::format("empty {} version number", what));
    if (!all_digits(s)) return platform::make_error(fmt::format("unexpected character in {} version number", what));
    if (s.size() > 1 && s[0] == '0')
        return platform::make_error(fmt::format("invalid leading zero in {} version number", what));
    std::uint64_t n = 0;
    for (char c : s) {
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (n > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
            return platform::make_error(fmt::format("value of {} version number exceeds u64::MAX", what));
        n = n * 10 + d;
    }
    return n;
}

// Identifiers of the pre-release (numeric ones without leading zeros) or of the build.
platform::Result<std::vector<std::string>> parse_identifiers(std::string_view s, bool pre_release) {
    // Splits at every dot, so "a..b", ".a" and "a." each produce an empty segment and fail. A
    // numeric pre-release identifier may not start with 0 unless it is "0", while build metadata
    // accepts "001".
    const char* part = pre_release ? "pre-release" : "build metadata";
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = s.find('.', start);
        const std::string_view id =
            s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (id.empty()) return platform::make_error(fmt::format("empty identifier segment in {}", part));
        if (!std::all_of(id.begin(), id.end(), is_identifier_char))
            return platform::make_error(fmt::format("unexpected character in {} identifier", part));
        if (pre_release && id.size() > 1 && id[0] == '0' && all_digits(id))
            return platform::make_error("invalid leading zero in pre-release identifier");
        out.emplace_back(id);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}

}  // namespace

// {1,2,3}, {"rc","1"}, "b.5" gives "1.2.3-rc.1+b.5": the first identifier follows "-", later ones
// follow ".", and the build is appended after "+".
std::string Version::to_string() const {
    std::string s = fmt::format("{}.{}.{}", major, minor, patch);
    for (std::size_t i = 0; i < pre_release.size(); ++i) s += (i == 0 ? "-" : ".") + pre_release[i];
    if (!build.empty()) s += "+" + build;
    return s;
}

platform::Result<Version> parse_version(std::string_view text) {
    if (text.empty()) return platform::make_error("empty string, expected a semver version");
    std::string_view rest = text;
    std::string_view build;
    // The build is cut off before looking for '-', so a hyphen in build metadata ("1.0.0+x-y") is
    // not taken for a pre-release.
    if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
        build = rest.substr(plus + 1);
        rest = rest.substr(0, plus);
        if (build.empty()) return platform::make_error("empty identifier segment in build metadata");
        if (auto ids = parse_identifiers(build, false); !ids) return ids.error();
    }
    std::string_view pre;
    bool has_pre = false;
    // Only the first '-' of what remains counts, so "1.0.0-x-y" gives the pre-release "x-y";
    // "1.0.0-" leaves an empty pre-release that later fails as an empty segment.
    if (const std::size_t dash = rest.find('-'); dash != std::string_view::npos) {
        pre = rest.substr(dash + 1);
        rest = rest.substr(0, dash);
        has_pre = true;
    }

    Version v;
    const char* names[] = {"major", "minor", "patch"};
    std::uint64_t* fields[] = {&v.major, &v.minor, &v.patch};
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = rest.find('.');
        const bool last = i == 2;
        // A missing dot is reported under the number that is absent: "1.2" fails while parsing
        // patch.
        if (!last && dot == std::string_view::npos)
            return platform::make_error(
                fmt::format("unexpected end of input while parsing {} version number", names[i + 1]));
        const std::string_view number = last ? rest : rest.substr(0, dot);
        if (last && number.find('.') != std::string_view::npos)
            return platform::make_error("unexpected character '.' after patch version number");
        auto n = parse_number(number, names[i]);
        if (!n) return n.error();
        *fields[i] = n.value();
        if (!last) rest = rest.substr(dot + 1);
    }
    // The pre-release is checked only after all three numbers parse, so a bad number is reported
    // before a bad pre-release, and a bad build before either.
    if (has_pre) {
        auto ids = parse_identifiers(pre, true);
        if (!ids) return ids.error();
        v.pre_release = std::move(ids).value();
    }
    v.build = std::string(build);
    return v;
}

std::strong_ordering compare_versions(const Version& a, const Version& b) {
    if (auto c = a.major <=> b.major; c != 0) return c;
    if (auto c = a.minor <=> b.minor; c != 0) return c;
    if (auto c = a.patch <=> b.patch; c != 0) return c;
    // A release ranks above its pre-releases.
    if (a.pre_release.empty() || b.pre_release.empty()) return a.pre_release.empty() <=> b.pre_release.empty();
    const std::size_t n = std::min(a.pre_release.size(), b.pre_release.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& x = a.pre_release[i];
        const std::string& y = b.pre_release[i];
        const bool xn = all_digits(x), yn = all_digits(y);
        if (xn && yn) {
            // No leading zeros, so the longer number is the larger one.
            if (auto c = x.size() <=> y.size(); c != 0) return c;
            if (auto c = x.compare(y) <=> 0; c != 0) return c;
        } else if (xn != yn) {
            // A numeric identifier ranks below an alphanumeric one: "1" < "alpha".
            return xn ? std::strong_ordering::less : std::strong_ordering::greater;
        } else if (auto c = x.compare(y) <=> 0; c != 0) {
            return c;
        }
    }
    // When all shared identifiers are equal, the longer list ranks higher: "alpha" < "alpha.1".
    return a.pre_release.size() <=> b.pre_release.size();
}

}  // namespace sorlet::updater

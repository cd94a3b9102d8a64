#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.hpp"

namespace sorlet::updater {

// A version after Semantic Versioning 2.0.0.
struct Version {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> pre_release;  // dot-separated identifiers, empty for a release
    std::string build;                     // kept for the text, ignored by the order

    std::string to_string() const;
};

// MAJOR.MINOR.PATCH[-PRE][+BUILD], nothing before or after; the error names the problem.
platform::Result<Version> parse_version(std::string_view text);

// Precedence: numbers, then a release above its pre-releases, then the identifiers in turn
// (numeric below alphanumeric, numbers by value, text by bytes, fewer first). Build ignored.
std::strong_ordering compare_versions(const Version& a, const Version& b);

}  // namespace sorlet::updater

#pragma once
#include <string_view>
#include <vector>

namespace sorlet::about_page {

// One package of the licences text: its name-and-version line and the line after it.
struct LicenseEntry {
    std::string_view package;
    std::string_view license;

    friend bool operator==(const LicenseEntry&, const LicenseEntry&) = default;
};

// Splits the licences text into entries: the five header lines skipped, then empty lines and
// "License:" lines skipped where a package line is expected; each package line takes the
// line after it, whatever it holds. The views point into the text.
std::vector<LicenseEntry> parse_licenses(std::string_view text);

// How many entries go to the left column: the larger half.
inline std::size_t left_column_count(std::size_t entries) { return (entries + 1) / 2; }

}  // namespace sorlet::about_page

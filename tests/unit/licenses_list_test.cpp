/*
 * Tests the about page's licence-text parser and the split of its entries into two columns.
 * parse_licenses skips the first five lines, whatever they hold, and strips a CR before each LF.
 * After that it reads package lines, each paired with the next line as its licence text. Blank
 * lines and lines starting with "License:" are skipped where a package line is expected, and a
 * trailing package line with no licence line is dropped.
 */
#include <gtest/gtest.h>

#include <string>

#include "sorlet/about_page/licenses_list.hpp"

using sorlet::about_page::left_column_count;
using sorlet::about_page::LicenseEntry;
using sorlet::about_page::parse_licenses;

namespace {

// Exactly five lines, which is the count parse_licenses skips.
const std::string kHeader = "Third-Party Software Licenses\n==============================\n\nThis project uses:\n\n";

}  // namespace

TEST(LicensesList, ParsesPackagesAfterTheHeader) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<LicenseEntry> expected;
    };
    const Case cases[] = {
        {"header only", kHeader, {}},
        {"fewer than five lines", "a\nb\nc\n", {}},
        {"five header lines are skipped whatever they hold",
         "x 1\nLicense: A\n\ny 2\nLicense: B\nz 3\nLicense: C\n",
         {{"z 3", "License: C"}}},
        {"two packages",
         kHeader + "a 1\nLicense: MIT License\n\nb 2\nLicense: BSD\n\n",
         {{"a 1", "License: MIT License"}, {"b 2", "License: BSD"}}},
        {"CR before LF stripped", kHeader + "a 1\r\nLicense: MIT\r\n\r\n", {{"a 1", "License: MIT"}}},
        {"last line without line feed counts", kHeader + "a 1\nLicense: MIT", {{"a 1", "License: MIT"}}},
        {"package then empty line: the empty line is its licence, the License line is skipped",
         kHeader + "a 1\n\nLicense: MIT\nb 2\nLicense: X\n",
         {{"a 1", ""}, {"b 2", "License: X"}}},
        {"the line after a package is taken whatever it holds",
         kHeader + "a 1\nb 2\nc 3\nLicense: Y\n",
         {{"a 1", "b 2"}, {"c 3", "License: Y"}}},
        {"a final package line without licence is dropped",
         kHeader + "a 1\nLicense: M\n\nlonely 9\n",
         {{"a 1", "License: M"}}},
        {"short License prefix is a package line", kHeader + "License\nnext\n", {{"License", "next"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_licenses(c.text), c.expected);
    }
}

// The left column gets the rounded-up half: 11 entries give 6 left and 5 right, and 721 entries
// give 361 left.
TEST(LicensesList, LeftColumnHoldsTheLargerHalf) {
    EXPECT_EQ(left_column_count(0), 0u);
    EXPECT_EQ(left_column_count(1), 1u);
    EXPECT_EQ(left_column_count(10), 5u);
    EXPECT_EQ(left_column_count(11), 6u);
    EXPECT_EQ(left_column_count(721), 361u);
}

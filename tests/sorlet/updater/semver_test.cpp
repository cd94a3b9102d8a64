/*
 * Checks parse_version against the semantic-versioning grammar, including the normalised text each
 * accepted version prints back. It also checks that compare_versions orders versions by precedence
 * and treats versions differing only in build metadata as equal.
 */
#include <gtest/gtest.h>

#include "sorlet/updater/semver.hpp"

namespace {

using sorlet::updater::compare_versions;
using sorlet::updater::parse_version;

TEST(Semver, ParsesTheFullGrammarAndRefusesTheRest) {
    struct Case {
        const char* text;
        const char* normalised;  // nullptr: refused
    };
    // The table shows these rules: leading zeros are refused in the core numbers and in numeric
    // pre-release identifiers but kept in build metadata ("build.007"). The largest 64-bit value
    // is accepted and one more is refused. Exactly three core numbers are required, empty
    // identifiers and '_' are refused, and a 'v' prefix or whitespace is refused.
    const Case cases[] = {
        {"1.0.39", "1.0.39"},
        {"0.0.0", "0.0.0"},
        {"10.20.30", "10.20.30"},
        {"1.2.3-alpha.1", "1.2.3-alpha.1"},
        {"1.2.3-x-y.0.a-1", "1.2.3-x-y.0.a-1"},
        {"1.2.3+build.007", "1.2.3+build.007"},
        {"1.2.3-rc.1+sha.5114f85", "1.2.3-rc.1+sha.5114f85"},
        {"18446744073709551615.0.0", "18446744073709551615.0.0"},
        {"", nullptr},
        {"v1.0.39", nullptr},
        {"1.0", nullptr},
        {"1", nullptr},
        {"1.0.0.0", nullptr},
        {"01.0.0", nullptr},
        {"1.00.0", nullptr},
        {"1.0.0-01", nullptr},
        {"1.0.0-", nullptr},
        {"1.0.0-a..b", nullptr},
        {"1.0.0+", nullptr},
        {"1.0.0+a+b", nullptr},
        {"1.0.0-a_b", nullptr},
        {" 1.0.0", nullptr},
        {"1.0.0 ", nullptr},
        {"18446744073709551616.0.0", nullptr},
        {"1.-1.0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = parse_version(c.text);
        if (c.normalised) {
            ASSERT_TRUE(v.ok()) << v.error().message;
            EXPECT_EQ(v.value().to_string(), c.normalised);
        } else {
            // A refusal must carry a non-empty reason.
            ASSERT_FALSE(v.ok());
            EXPECT_FALSE(v.error().message.empty());
        }
    }
}

TEST(Semver, OrdersByPrecedenceIgnoringBuildMetadata) {
    // Each entry ranks below the next (the standard's own chain and a few more).
    const char* chain[] = {
        "0.9.99",           "1.0.0-0",    "1.0.0-2",      "1.0.0-11",      "1.0.0-alpha", "1.0.0-alpha.1",
        "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",  "1.0.0",
        "1.0.39",           "1.0.40",     "1.1.0",        "2.0.0"};
    // Each adjacent pair is compared in both directions. The pairs cover these rules: numeric
    // identifiers compare as numbers (2 < 11) and rank below alphanumeric ones, a shorter set of
    // identifiers ranks lower, and any pre-release ranks below its release.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        SCOPED_TRACE(std::string(chain[i]) + " < " + chain[i + 1]);
        const auto a = parse_version(chain[i]).value();
        const auto b = parse_version(chain[i + 1]).value();
        EXPECT_TRUE(compare_versions(a, b) < 0);
        EXPECT_TRUE(compare_versions(b, a) > 0);
    }
    // Build metadata never affects precedence, whether both sides carry it or only one.
    const std::pair<const char*, const char*> equal[] = {
        {"1.0.0+a", "1.0.0+b"}, {"1.0.0-rc.1+x", "1.0.0-rc.1"}, {"1.0.39", "1.0.39+build.2"}};
    for (const auto& [a, b] : equal)
        EXPECT_TRUE(compare_versions(parse_version(a).value(), parse_version(b).value()) == 0) << a << " = " << b;
}

}  // namespace

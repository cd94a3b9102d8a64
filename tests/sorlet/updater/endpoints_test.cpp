/*
 * Tests the endpoint list: parse_endpoints keeps only absolute URLs, in their given order, and
 * fill_placeholders replaces the three known placeholders, raw or percent-encoded, with the values
 * target_placeholders gives for a version; anything else is left as it is.
 */
#include <gtest/gtest.h>

#include "sorlet/updater/endpoints.hpp"

namespace {

using sorlet::updater::fill_placeholders;
using sorlet::updater::parse_endpoints;
using sorlet::updater::target_placeholders;

TEST(Endpoints, KeepsAbsoluteUrlsInOrderAndDropsTheRest) {
    const std::vector<std::string> given = {
        "not a url",
        "https://updates.example/feed/{{target}}/{{arch}}/{{current_version}}.json",
        "/relative/path",
        "updates.example/no-scheme",
        "",
        "http://plain.example/feed.json",
        "https://updates.example/%7B%7Bcurrent_version%7D%7D?t=%7b%7btarget%7d%7d",
        "https://",
    };
    const std::vector<std::string> kept = parse_endpoints(given);
    ASSERT_EQ(kept.size(), 3u);
    // The placeholders survive the URL parser, raw or encoded, so they can be filled in.
    const auto values = target_placeholders("1.0.39");
    EXPECT_EQ(fill_placeholders(kept[0], values), "https://updates.example/feed/linux-x86_64/x86_64/1.0.39.json");
    // Plain http survives this step; the check refuses it later.
    EXPECT_EQ(kept[1], "http://plain.example/feed.json");
    EXPECT_EQ(fill_placeholders(kept[2], values), "https://updates.example/1.0.39?t=linux-x86_64");
    EXPECT_TRUE(parse_endpoints({}).empty());
}

TEST(Endpoints, FillsEveryPlaceholderFormAndNothingElse) {
    const auto values = target_placeholders("2.0.0-rc.1");
    struct Case {
        const char* url;
        const char* filled;
    };
    // Only a fully encoded pair of braces on both sides counts, hex digits in either case; names
    // are case-sensitive, and unknown or malformed placeholders stay as written.
    const Case cases[] = {
        {"{{current_version}}", "2.0.0-rc.1"},
        {"{{target}}-{{arch}}", "linux-x86_64-x86_64"},
        {"%7B%7Barch%7D%7D", "x86_64"},
        {"%7b%7barch%7d%7d", "x86_64"},
        {"%7B%7Barch}}", "%7B%7Barch}}"},
        {"{{arch}}{{arch}}", "x86_64x86_64"},
        {"{{unknown}}", "{{unknown}}"},
        {"{{arch}", "{{arch}"},
        {"{arch}", "{arch}"},
        {"{{ARCH}}", "{{ARCH}}"},
        {"%7B%7B", "%7B%7B"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(fill_placeholders(c.url, values), c.filled) << c.url;
}

}  // namespace

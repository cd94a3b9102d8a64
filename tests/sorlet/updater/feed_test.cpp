/*
 * Tests parse_feed, which picks the release for one platform and package format from either a
 * platforms map or top-level fields, and the reason its error text gives for each document it
 * refuses.
 */
#include <gtest/gtest.h>

#include "sorlet/updater/feed.hpp"

namespace {

using sorlet::updater::parse_feed;

TEST(Feed, ReadsBothShapes) {
    struct Case {
        const char* name;
        const char* json;
        const char* version;
        const char* url;
        bool has_notes, has_date;
    };
    // The platforms case also holds another platform's entry, which must be passed over for the
    // one matching linux-x86_64.
    const Case cases[] = {
        {"platforms",
         R"({"version":"1.1.0","notes":"Fixes","pub_date":"2025-01-31T09:05:00Z","platforms":{
             "windows-x86_64":{"url":"https://u/w.msi","signature":"w","format":"msi"},
             "linux-x86_64":{"url":"https://u/t.AppImage","signature":"sig","format":"appimage"}}})",
         "1.1.0", "https://u/t.AppImage", true, true},
        {"top level, leading v's",
         R"({"version":"vv1.2.0-rc.1","url":"https://u/t.AppImage","signature":"sig","format":"appimage"})",
         "1.2.0-rc.1", "https://u/t.AppImage", false, false},
        {"null notes and date",
         R"({"version":"1.1.0","notes":null,"pub_date":null,"url":"https://u/a","signature":"sig","format":"appimage"})",
         "1.1.0", "https://u/a", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = parse_feed(c.json, "linux-x86_64", "appimage");
        ASSERT_TRUE(r.ok()) << r.error().message;
        // version_text holds the version after the leading "v"s are dropped.
        EXPECT_EQ(r.value().version_text, c.version);
        EXPECT_EQ(r.value().url, c.url);
        EXPECT_EQ(r.value().signature, "sig");
        EXPECT_EQ(r.value().notes.has_value(), c.has_notes);
        EXPECT_EQ(r.value().pub_date.has_value(), c.has_date);
    }
}

TEST(Feed, RefusesBrokenDocumentsWithAReason) {
    struct Case {
        const char* json;
        const char* reason;  // a part of the error text
    };
    // Each case breaks exactly one rule, so the reason names that rule.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"version\":", "not valid JSON"},
        {"[1]", "not a JSON object"},
        {R"({"url":"https://u/a","signature":"s","format":"appimage"})", "lacks the field `version`"},
        {R"({"version":1,"url":"https://u/a","signature":"s","format":"appimage"})", "`version` is not a text"},
        {R"({"version":"one","url":"https://u/a","signature":"s","format":"appimage"})", "release version `one`"},
        {R"({"version":"1.1.0","signature":"s","format":"appimage"})", "lacks the field `url`"},
        {R"({"version":"1.1.0","url":"https://u/a","format":"appimage"})", "lacks the field `signature`"},
        {R"({"version":"1.1.0","url":"https://u/a","signature":"s"})", "lacks the field `format`"},
        {R"({"version":"1.1.0","url":"https://u/a","signature":"s","format":"deb"})", "format `deb`"},
        {R"({"version":"1.1.0","notes":3,"url":"https://u/a","signature":"s","format":"appimage"})", "`notes`"},
        {R"({"version":"1.1.0","pub_date":"yesterday","url":"https://u/a","signature":"s","format":"appimage"})",
         "RFC 3339"},
        {R"({"version":"1.1.0","pub_date":"2300-01-01T00:00:00Z","url":"https://u/a","signature":"s","format":"appimage"})",
         "RFC 3339"},
        {R"({"version":"1.1.0","platforms":{"darwin-aarch64":{"url":"u","signature":"s","format":"app"}}})",
         "no entry for the platform linux-x86_64"},
        {R"({"version":"1.1.0","platforms":{"linux-x86_64":{"url":"u","format":"appimage"}}})",
         "`signature` for the platform linux-x86_64"},
        {R"({"version":"1.1.0","platforms":[]})", "`platforms` is not an object"},
        {R"({"version":"1.1.0","url":"http://u/a","signature":"s","format":"appimage"})",
         "The field `url` is not an absolute https URL"},
        {R"({"version":"1.1.0","url":"/files/t.AppImage","signature":"s","format":"appimage"})",
         "The field `url` is not an absolute https URL"},
        {R"({"version":"1.1.0","url":"https://","signature":"s","format":"appimage"})",
         "The field `url` is not an absolute https URL"},
        {R"({"version":"1.1.0","platforms":{"linux-x86_64":{"url":"file:///t.AppImage","signature":"s","format":"appimage"}}})",
         "The field `url` for the platform linux-x86_64 is not an absolute https URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto r = parse_feed(c.json, "linux-x86_64", "appimage");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find(c.reason), std::string::npos) << r.error().message;
    }
}

}  // namespace

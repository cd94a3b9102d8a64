/*
 * Checks the JSON reading and writing of AppSettings and the recent-files helpers.
 * read_app_settings takes either an object of named fields or a positional array in field order,
 * and rejects the whole text if any field is wrong; write_app_settings produces fixed
 * pretty-printed text that reads back equal. push_recent_file and remove_recent_file compare paths
 * so that doubled separators, a trailing separator and "." steps do not make two paths differ.
 */
#include <gtest/gtest.h>

#include "models/app_settings.hpp"

namespace fs = std::filesystem;

TEST(AppSettingsRead, AcceptedForms) {
    struct Case {
        const char* text;
        AppSettings expected;
    };
    // Accepted: unknown keys, theme_mode as a bare string or as an object keyed by the variant,
    // null for last_opened_file, an array stopping after its second field, counts above 32 bits,
    // and surrounding whitespace.
    const Case cases[] = {
        {R"({"recent_files": []})", {}},
        {R"({"recent_files": ["/a/b.tmlc", "c.json"], "last_opened_file": "/a/b.tmlc", "max_recent_files": 3,
            "theme_mode": "Dark", "default_author": "Ana", "unknown": {"x": [1, 2]}})",
         {{"/a/b.tmlc", "c.json"}, fs::path("/a/b.tmlc"), 3, ThemeMode::Dark, "Ana"}},
        {R"({"recent_files": ["/x"], "last_opened_file": null, "theme_mode": {"Light": null}})",
         {{"/x"}, std::nullopt, 0, ThemeMode::Light, ""}},
        {R"([["/x"], "/x", 99999999999, "System", "Bo"])",
         {{"/x"}, fs::path("/x"), 99999999999, ThemeMode::System, "Bo"}},
        {R"([["/x"], null])", {{"/x"}, std::nullopt, 0, ThemeMode::System, ""}},
        {" {\"recent_files\": []}\n", {}},
    };
    for (const auto& c : cases) {
        auto s = read_app_settings(c.text);
        ASSERT_TRUE(s) << c.text;
        EXPECT_EQ(*s, c.expected) << c.text;
    }
}

// Any wrong field fails the whole read; no partial settings come back.
TEST(AppSettingsRead, RefusedAsAWhole) {
    const char* cases[] = {
        "",
        "not json",
        "null",
        R"({})",  // recent_files is required
        R"({"recent_files": null})",
        R"({"recent_files": "/a"})",
        R"({"recent_files": [1]})",
        R"({"recent_files": [], "theme_mode": "dark"})",  // exact variant names only
        R"({"recent_files": [], "theme_mode": "Sepia"})",
        R"({"recent_files": [], "theme_mode": null})",  // a defaulted field is never null
        R"({"recent_files": [], "max_recent_files": -1})",
        R"({"recent_files": [], "max_recent_files": 1.5})",
        R"({"recent_files": [], "max_recent_files": "10"})",
        R"({"recent_files": [], "default_author": 5})",
        R"({"recent_files": [], "last_opened_file": 7})",
        R"({"recent_files": [], "recent_files": []})",  // duplicate key
        R"([["/x"]])",                                  // the array form needs last_opened_file
        R"([["/x"], null, 10, "System", "", "extra"])",
        "\xEF\xBB\xBF{\"recent_files\": []}",  // byte-order mark
    };
    // Each case must yield no value.
    for (const char* text : cases) EXPECT_FALSE(read_app_settings(text)) << text;
}

// Output uses two-space indent, keys in field order, escaped quotes and non-ASCII text kept as
// UTF-8.
TEST(AppSettingsWrite, ExactText) {
    AppSettings s{{"/shows/a.tmlc", "rel/b \"q\".tmlc"}, fs::path("/shows/a.tmlc"), 10, ThemeMode::Light, "Zoë"};
    auto out = write_app_settings(s);
    ASSERT_TRUE(out);
    EXPECT_EQ(out.value(),
              "{\n"
              "  \"recent_files\": [\n"
              "    \"/shows/a.tmlc\",\n"
              "    \"rel/b \\\"q\\\".tmlc\"\n"
              "  ],\n"
              "  \"last_opened_file\": \"/shows/a.tmlc\",\n"
              "  \"max_recent_files\": 10,\n"
              "  \"theme_mode\": \"Light\",\n"
              "  \"default_author\": \"Zoë\"\n"
              "}");
    // Writing then reading gives back equal settings.
    EXPECT_EQ(read_app_settings(out.value()), s);

    // An empty list is written as [] and an absent last file as null.
    auto empty = write_app_settings(AppSettings{{}, std::nullopt, 10, ThemeMode::System, ""});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.value(),
              "{\n  \"recent_files\": [],\n  \"last_opened_file\": null,\n  \"max_recent_files\": 10,\n"
              "  \"theme_mode\": \"System\",\n  \"default_author\": \"\"\n}");

    // A path that is not UTF-8 cannot be stored; the failure carries the encoder's text.
    auto bad = write_app_settings(AppSettings{{"/a/caf\xE9.tmlc"}, std::nullopt, 10, ThemeMode::System, ""});
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().message.find("UTF-8"), std::string::npos) << bad.error().message;
}

// Adding puts the path first, drops every equal entry already present, and keeps at most ten.
TEST(RecentFiles, FrontInsertionCapAndPathEquality) {
    using List = std::vector<fs::path>;
    struct Case {
        const char* what;
        List before;
        fs::path added;
        List after;
    };
    List ten;
    for (int i = 0; i < 10; ++i) ten.push_back("/f" + std::to_string(i));
    List eleventh = {"/new"};
    // Expected after adding to ten: "/new" followed by the first nine, the oldest dropped.
    eleventh.insert(eleventh.end(), ten.begin(), ten.end() - 1);
    const Case cases[] = {
        {"into an empty list", {}, "/a", {"/a"}},
        {"new one goes first", {"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
        {"known one moves to the front", {"/a", "/b", "/c"}, "/b", {"/b", "/a", "/c"}},
        {"doubled separator is the same file", {"/a", "/x//y.tmlc"}, "/x/y.tmlc", {"/x/y.tmlc", "/a"}},
        {"every duplicate goes", {"/a", "/b", "/a/"}, "/a", {"/a", "/b"}},
        {"eleventh drops the oldest", ten, "/new", eleventh},
        {"relative is not absolute", {"x/y"}, "/x/y", {"/x/y", "x/y"}},
    };
    for (const auto& c : cases) {
        List l = c.before;
        push_recent_file(l, c.added);
        EXPECT_EQ(l, c.after) << c.what;
    }

    // Removal drops every entry equal to the path; an unknown path leaves the list alone.
    List l = {"/a", "/b/./c", "/d", "/b/c"};
    remove_recent_file(l, "/b/c");
    EXPECT_EQ(l, (List{"/a", "/d"}));
    remove_recent_file(l, "/zzz");
    EXPECT_EQ(l, (List{"/a", "/d"}));
}

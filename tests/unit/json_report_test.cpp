/*
 * Tests the JSON report exporter. It is compared byte for byte with a golden file, and the exact
 * layout of an empty document is pinned. Time stamps carry a fraction only when needed, and
 * sources list the slots that carry them. Python's json module must read the output to the same
 * values. Text that is not UTF-8 must fail with a message naming the byte, its position and the
 * member.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "exports/json_report.hpp"
#include "python_oracle.hpp"
#include "report_fixture.hpp"
#include "support/scratch_dir.hpp"

namespace {

using report_fixture::slot;
using report_fixture::video;

// 2026-03-14 09:26:53.250 UTC.
const auto kGenerated = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9} +
                        std::chrono::minutes{26} + std::chrono::seconds{53} + std::chrono::milliseconds{250};

// On an export error the failure is recorded and an empty string returned, so the calling test
// goes on and fails on its comparison instead of crashing on value().
std::string report(const Document& doc) {
    auto text = exports::export_to_json(doc, kGenerated);
    EXPECT_TRUE(text.ok()) << text.error().message;
    return text.ok() ? text.value() : std::string();
}

TEST(JsonReport, GoldenSmallShowByteForByte) {
    EXPECT_EQ(report(report_fixture::small_show()),
              python_oracle::read_file(TUMLET_TEST_DATA "/exports/small_show_report.json"));
}

TEST(JsonReport, EmptyDocumentHasEmptyArraysAndAWholeSecondHasNoFraction) {
    Document doc;
    // A whole second prints without a fraction and with a +00:00 offset, and empty lists print as
    // [] on one line.
    auto text = exports::export_to_json(doc, std::chrono::sys_days{std::chrono::year{2025} / 12 / 31});
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(),
              "{\n"
              "  \"report_version\": \"3\",\n"
              "  \"configuration_name\": \"\",\n"
              "  \"generated_utc\": \"2025-12-31T00:00:00+00:00\",\n"
              "  \"video_groups\": [],\n"
              "  \"sdi_channels\": [],\n"
              "  \"sources\": []\n"
              "}");
}

TEST(JsonReport, ExportingTwiceDiffersOnlyInTheTime) {
    const Document doc = report_fixture::small_show();
    const auto first = exports::export_to_json(doc, kGenerated);
    // One microsecond later prints .250001, six fraction digits; apart from generated_utc the two
    // reports must be equal.
    const auto second = exports::export_to_json(doc, kGenerated + std::chrono::microseconds{1});
    ASSERT_TRUE(first.ok() && second.ok());
    auto a = nlohmann::ordered_json::parse(first.value());
    auto b = nlohmann::ordered_json::parse(second.value());
    EXPECT_EQ(b["generated_utc"], "2026-03-14T09:26:53.250001+00:00");
    a.erase("generated_utc");
    b.erase("generated_utc");
    EXPECT_EQ(a, b);
}

// Which slots each source lists: matched by its kind's numbers, never by description, muted
// flag or group name; an embedded source of another group size is another source.
TEST(JsonReport, SourcesListTheSlotsThatCarryThem) {
    // Three MADI sources. The first two differ only in muted flag and description, so they match
    // the same slots; the third has an empty side.
    Document doc;
    doc.sources.madi_channels = {{1, 1, "L", false, "a"}, {1, 1, "L", true, "b"}, {1, 1, "", false, ""}};
    doc.sources.embedded_channels = {{2, 5, 8, false, "", "Cams"}};
    doc.sources.aes_channels = {{3, "R", false, ""}};
    // Slot A/1 carries 1.1 L although its muted flag and description differ. A/3 is embedded 2.5
    // with group size 16, so it is not the size-8 source. A/4 is AES 3 L, not 3 R.
    doc.sdi_channels = {
        video(VideoSourceType::SDI, "A", "", std::nullopt,
              {slot("1", MadiChannel{1, 1, "L", true, "other"}), slot("2", EmbeddedChannel{2, 5, 8, true, "x", "y"}),
               slot("3", EmbeddedChannel{2, 5, 16, false, "", "Cams"}), slot("4", AesChannel{3, "L", false, ""})}),
        video(VideoSourceType::NDI, "B", "", std::nullopt,
              {slot("9", AesChannel{3, "R", false, ""}), slot("8", MadiChannel{1, 1, "L", false, ""})}),
    };
    const auto json = nlohmann::ordered_json::parse(report(doc));
    // Turns a source's assignment list into "channel/slot" strings in the order the report gives
    // them.
    auto refs = [&](std::size_t source) {
        std::vector<std::string> out;
        for (const auto& r : json["sources"][source]["assignments"])
            out.push_back(r["sdi_channel"].get<std::string>() + "/" + r["sdi_slot"].get<std::string>());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(refs(0), (V{"A/1", "B/8"}));
    EXPECT_EQ(refs(1), (V{"A/1", "B/8"}));  // an equal channel lists the same slots
    EXPECT_EQ(refs(2), V{});                // empty side is another channel
    // Index 3 is the AES source, although the document set embedded channels before AES; the
    // report orders kinds MADI, AES, embedded.
    EXPECT_EQ(refs(3), (V{"B/9"}));         // sources keep list order: MADI, then AES, then embedded
    EXPECT_EQ(refs(4), (V{"A/2"}));
    EXPECT_EQ(json["sources"][1]["muted"], true);
    EXPECT_EQ(json["sources"][3]["kind"], "AES");
}

TEST(JsonReport, ReadBackByPythonsJsonModuleToTheSameValues) {
    Document doc = report_fixture::small_show();
    // Covers a quote, a backslash, two control bytes, a tab, a four-byte character and a two-byte
    // character. Each must round-trip through Python unchanged.
    doc.config.name = "Quote \" back\\slash \x01\x1F tab\t \xF0\x9F\x8E\xA4 caf\xC3\xA9";
    // The largest 64-bit unsigned value must be written as an exact integer; Python's integers
    // hold it without loss.
    doc.sdi_channels[0].embedded_audio_count = 18446744073709551615u;

    const testing_support::ScratchDir dir;
    const auto in = dir.path() / "report.json", out = dir.path() / "again.json";
    const std::string text = report(doc);
    python_oracle::write_file(in, text);
    // Python keeps the key order; written back without escapes other than JSON's own.
    python_oracle::run(
        "import json, sys\n"
        "with open(sys.argv[1], encoding='utf-8') as f:\n"
        "    r = json.load(f)\n"
        "assert r['report_version'] == '3'\n"
        "assert r['sdi_channels'][0]['embedded_audio_count'] == 18446744073709551615\n"
        "with open(sys.argv[2], 'w', encoding='utf-8') as f:\n"
        "    json.dump(r, f, ensure_ascii=False)\n",
        {in.string(), out.string()});
    const auto ours = nlohmann::ordered_json::parse(text);
    const auto theirs = nlohmann::ordered_json::parse(python_oracle::read_file(out));
    // Python reads the text and writes it back without ASCII escapes; the two must parse to equal
    // values, key order included.
    EXPECT_EQ(theirs, ours);
    EXPECT_EQ(theirs["configuration_name"], doc.config.name);
    EXPECT_EQ(theirs["sdi_channels"][0]["slots"][0]["notes"], "checked \"twice\"");
}

TEST(JsonReport, TextThatIsNotUtf8GivesTheSerializeErrorWithItsReason) {
    Document doc = report_fixture::small_show();
    // The bad byte sits at index 2 of the slot name, which the message reports with the member
    // name "slot".
    doc.sdi_channels[2].assignments[1].name = "CH\xFF";
    const auto text = exports::export_to_json(doc, kGenerated);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().message, "JSON serialize error: invalid UTF-8 byte 0xFF at position 2 of a \"slot\" text");
}

}  // namespace

/*
 * Checks the Alternative View worksheet through the xlsx fixture, reading cell text, format names,
 * merges, fills and column widths. Channels are laid out in sections below the title rows.
 * Channels whose group id names no group come first under a heading row only, then one section
 * with a banner per group in name order, then Ungrouped. Each channel row holds the channel's
 * name, its video type and one cell per slot column. A slot count that cannot fit the sheet's
 * columns fails the build.
 */
#include "exports/xlsx/alternative_view_sheet.hpp"

#include <gtest/gtest.h>

#include "xlsx_sheet_fixture.hpp"

using namespace xlsx_fixture;

namespace {

const std::string kFooter = "Report made by Korvo | Tumlet - Download from ";

Built build(const Document& doc) {
    return xlsx_fixture::build(write_alternative_view_sheet, doc, {}, "Alternative View");
}

TEST(XlsxAlternativeView, NoSlotsGivesTheMessageOnly) {
    // An empty document and a channel with zero slots both give only the message on row 6, with no
    // format, no footer and no widths.
    for (bool with_channel : {false, true}) {
        Document doc;
        if (with_channel) doc.sdi_channels = {video("Cam", {})};
        const Built b = build(doc);
        ASSERT_TRUE(b.result.ok());
        EXPECT_EQ(b.text(6, 0), "No embedded audio channels configured.");
        EXPECT_EQ(b.format(6, 0), "");
        EXPECT_EQ(b.sheet().last_row(), 6u);
        EXPECT_TRUE(b.sheet().column_widths().empty());
    }
}

TEST(XlsxAlternativeView, SectionsInGroupNameOrderWithSlotTexts) {
    Document doc;
    doc.video_groups = {group(1, "beta", "", RgbColor{0, 0, 0}), group(2, "Alpha", "Pitch")};
    platform::Uuid deleted;
    deleted.bytes.fill(9);
    SdiChannel wide =
        video("Wide",
              {slot("1", AudioSource(madi(1, 2, "L", "Presenter"))),
               slot("2", AudioSource(DanteChannel{1, 5, false, ""}), true), slot("3"), slot("4", std::nullopt, true)},
              doc.video_groups[1].id);
    wide.embedded_audio_count = 6;  // two numbered slots without a record
    doc.sdi_channels = {
        video("Loose", {slot("1")}),
        video("Beta 1", {slot("1")}, doc.video_groups[0].id, VideoSourceType::NDI),
        wide,
        video("Lost", {slot("1")}, deleted),
        video("Eight", std::vector<SdiAssignment>(8, slot("x")), doc.video_groups[1].id),
    };
    const Built b = build(doc);
    ASSERT_TRUE(b.result.ok());

    // The id naming no group: no banner, only the heading row, first.
    const std::vector<std::tuple<RowIndex, std::string, std::string>> column_a = {
        {6, "Record Name", "matrix heading"},
        {7, "Lost", "record name"},
        {9, "═══ Alpha - Pitch ═══", "group banner"},
        {10, "Record Name", "matrix heading"},
        {11, "Wide", "record name"},
        {12, "Eight", "record name"},
        {14, "═══ beta ═══", "group banner"},
        {15, "Record Name", "matrix heading"},
        {16, "Beta 1", "record name"},
        {18, "═══ Ungrouped ═══", "group banner"},
        {19, "Record Name", "matrix heading"},
        {20, "Loose", "record name"},
        {24, kFooter, "footer"},
    };
    for (const auto& [row, text, format] : column_a) {
        EXPECT_EQ(b.text(row, 0), text) << row;
        EXPECT_EQ(b.format(row, 0), format) << row;
    }
    EXPECT_EQ(b.sheet().last_row(), 24u);
    // For Eight's eight slots the last slot column is 2 + 8 - 1 = 9.
    EXPECT_EQ(b.sheet().cell_at(9, 0)->merge_last_col, 9u);  // A to the column of CH8
    EXPECT_EQ(b.text(10, 1), "Video");
    EXPECT_EQ(b.text(10, 2), "CH1");
    EXPECT_EQ(b.text(10, 9), "CH8");
    EXPECT_EQ(b.text(16, 1), "NDI");
    EXPECT_EQ(b.format(16, 1), "video type");

    auto fill = [&](RowIndex r) { return b.book.format_at(*b.sheet().cell_at(r, 0)->format).fill; };
    // A banner's fill comes from the group's colour when one is set, black included. Otherwise it
    // takes a default, which Ungrouped shares.
    EXPECT_EQ(fill(9), 0xD9E2F3u);
    EXPECT_EQ(fill(14), 0x000000u);
    EXPECT_EQ(fill(18), 0xD9E2F3u);

    // A MADI source shows its label and description on two lines, and a muted slot shows Muted
    // whether or not it has a source. Slots up to Wide's count of 6 show empty text, and columns
    // past that count up to CH8 show a dash.
    const std::vector<std::pair<std::string, std::string>> wide_slots = {{"M 1.02 L\nPresenter", "slot text"},
                                                                         {"Muted", "muted slot"},
                                                                         {"", "slot text"},
                                                                         {"Muted", "muted slot"},
                                                                         {"", "slot text"},
                                                                         {"", "slot text"},
                                                                         {"-", "absent slot"},
                                                                         {"-", "absent slot"}};
    for (ColIndex j = 0; j < wide_slots.size(); ++j) {
        EXPECT_EQ(b.text(11, 2 + j), wide_slots[j].first) << j;
        EXPECT_EQ(b.format(11, 2 + j), wide_slots[j].second) << j;
    }
    // Widths are 20 for the name column, 8 for the type column and 18 for each slot column. They
    // stop at the last slot column, 9.
    EXPECT_EQ(b.sheet().column_width(0), 20);
    EXPECT_EQ(b.sheet().column_width(1), 8);
    EXPECT_EQ(b.sheet().column_width(9), 18);
    EXPECT_EQ(b.sheet().column_width(10), std::nullopt);
}

// A crafted slot count past the last column is refused before any width or merge is made.
TEST(XlsxAlternativeView, SlotCountPastTheLastColumnIsRefused) {
    // Slot columns start at index 2, so 16382 slots end in column 16383, the last one. 16383 slots
    // and the largest uint64 both fail, leaving only the first title rows and no widths.
    for (std::uint64_t count : {16382ull, 16383ull, 18446744073709551615ull}) {
        Document doc;
        doc.sdi_channels = {video("Cam", {})};
        doc.sdi_channels[0].embedded_audio_count = count;
        const Built b = build(doc);
        if (count == 16382) {
            ASSERT_TRUE(b.result.ok());
            EXPECT_EQ(b.text(7, 16383), "CH16382");  // below the "Ungrouped" banner
            continue;
        }
        ASSERT_FALSE(b.result.ok()) << count;
        // The error names the sheet and the column just past the last.
        EXPECT_EQ(b.result.error().message, "Alternative View!XFE:XFE: Worksheet row or column index out of range.");
        EXPECT_TRUE(b.sheet().column_widths().empty());
        EXPECT_EQ(b.sheet().last_row(), 2u);
    }
}

}  // namespace

/*
 * Checks the grouped-view sheet writer through the shared fixture. Documents of video channels,
 * some tied to groups that carry a colour, are built into one worksheet, and the tests read back
 * where each channel's block lands, its heading text, fill and slot rows, the legend, the column
 * widths and the footer. Blocks sit side by side in bands of up to three, at columns 0, 4 and 8. A
 * band ends when it is full or when the group changes, and the next band starts three rows below
 * the band's lowest row.
 */
#include "exports/xlsx/grouped_view_sheet.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "xlsx_sheet_fixture.hpp"

using namespace xlsx_fixture;

namespace {

// Compared exactly against column 0 of the footer row, so the written text must end with this
// trailing space.
const std::string kFooter = "Report made by Korvo | Tumlet - Download from ";

// Every test here writes into a sheet named Grouped View with an empty issue list.
Built build(const Document& doc) { return xlsx_fixture::build(write_grouped_view_sheet, doc, {}, "Grouped View"); }

// Gives slots named CH1 to CHn, all unassigned and unmuted; n = 0 gives a channel with no slots.
std::vector<SdiAssignment> free_slots(std::size_t n) {
    std::vector<SdiAssignment> slots;
    for (std::size_t i = 1; i <= n; ++i) slots.push_back(slot(fmt::format("CH{}", i)));
    return slots;
}

// Where each channel's block title landed, in document order.
std::vector<std::pair<RowIndex, ColIndex>> block_places(const Built& b) {
    // The test relies on block titles being the only merged cells, so each merge start marks one
    // block; the order of cells() is taken as document order.
    std::vector<std::pair<RowIndex, ColIndex>> places;
    for (const Cell& c : b.sheet().cells())
        if (c.merge_last_col) places.emplace_back(c.row, c.col);
    return places;
}

TEST(XlsxGroupedView, BandsHoldThreeBlocksAndEachRunStartsANewBand) {
    // Each case gives a group number and a slot count per channel, the expected title cell of each
    // block, and the footer row, which lands five rows below the last band's lowest row.
    struct Case {
        const char* name;
        std::vector<int> groups;  // 0: no group
        std::vector<std::size_t> slots;
        std::vector<std::pair<RowIndex, ColIndex>> places;
        RowIndex footer_row;
    } cases[] = {
        // The second block is the band's longest (last row 9), so the next band starts at 12.
        {"seven ungrouped",
         {0, 0, 0, 0, 0, 0, 0},
         {2, 4, 2, 2, 2, 2, 0},
         {{4, 0}, {4, 4}, {4, 8}, {12, 0}, {12, 4}, {12, 8}, {18, 0}},
         25},
        {"runs X X Y X", {1, 1, 2, 1}, {2, 2, 2, 2}, {{4, 0}, {4, 4}, {10, 0}, {16, 0}}, 24},
        {"grouped then ungrouped", {1, 0}, {1, 1}, {{4, 0}, {9, 0}}, 16},
    };
    for (const Case& c : cases) {
        Document doc;
        // Group numbers 1 and 2 map to entries 0 and 1, whose ids are filled with bytes 1 and 2.
        doc.video_groups = {group(1, "X"), group(2, "Y")};
        for (std::size_t i = 0; i < c.groups.size(); ++i) {
            std::optional<platform::Uuid> g;
            if (c.groups[i]) g = doc.video_groups[c.groups[i] - 1].id;
            doc.sdi_channels.push_back(video(fmt::format("Cam {}", i + 1), free_slots(c.slots[i]), g));
        }
        const Built b = build(doc);
        ASSERT_TRUE(b.result.ok()) << c.name;
        // The comparison covers order as well as position, so blocks placed correctly but listed
        // differently still fail.
        EXPECT_EQ(block_places(b), c.places) << c.name;
        EXPECT_EQ(b.text(c.footer_row, 0), kFooter) << c.name;
        // The footer must be the sheet's lowest written row, so nothing may spill below it.
        EXPECT_EQ(b.sheet().last_row(), c.footer_row) << c.name;
    }
}

TEST(XlsxGroupedView, ChannelBlockTitleColourAndSlots) {
    Document doc;
    doc.video_groups = {group(1, "Cameras", "", RgbColor{200, 30, 40}), group(2, "Plain"),
                        group(3, "Night", "", RgbColor{0, 0, 0})};
    // Filled with 9s, this id matches none of the three groups, whose ids use bytes 1 to 3.
    platform::Uuid deleted;
    deleted.bytes.fill(9);
    doc.sdi_channels = {
        video("Cam 1",
              {slot("Pres", AudioSource(madi(1, 2, "L", "Presenter")), true), slot("Spare", std::nullopt, true),
               slot("Free")},
              doc.video_groups[0].id),
        video("Cam 2", {}, doc.video_groups[0].id, VideoSourceType::NDI, "Stage"),
        video("Cam 3", {slot("A")}, deleted, VideoSourceType::ST2110),
        video("Cam 4", {slot("A")}, doc.video_groups[1].id),
        video("Cam 5", {slot("A")}, doc.video_groups[2].id),
    };
    const Built b = build(doc);
    ASSERT_TRUE(b.result.ok());
    // Reads the fill of the format stored on a heading cell; it assumes the cell exists and has a
    // fill.
    auto heading_fill = [&](RowIndex r, ColIndex c) {
        return *b.book.format_at(*b.sheet().cell_at(r, c)->format).fill;
    };

    // The title joins the source type and the channel name, then the group name in brackets.
    EXPECT_EQ(b.text(4, 0), "SDI - Cam 1 [Cameras]");
    EXPECT_EQ(b.format(4, 0), "channel heading");
    // The title is merged across the block's three columns, 0 to 2.
    EXPECT_EQ(b.sheet().cell_at(4, 0)->merge_last_col, 2u);
    // RGB 200, 30, 40 packs as 0xRRGGBB into C8, 1E, 28.
    EXPECT_EQ(heading_fill(4, 0), 0xC81E28u);
    EXPECT_EQ(b.text(5, 0), "Assignment");
    EXPECT_EQ(b.text(5, 1), "Description");
    EXPECT_EQ(b.text(5, 2), "Audio");
    EXPECT_EQ(b.format(5, 1), "column heading");
    // An assigned muted slot shows its source; an unassigned muted one says so.
    const std::vector<std::vector<std::string>> slots = {
        {"Pres", "Presenter", "M 1.02 L"}, {"Spare", "Muted", "-"}, {"Free", "Unassigned", "-"}};
    // Slot rows start two rows below the title, one row per slot, in the order the slots were
    // given.
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (ColIndex c = 0; c < 3; ++c) EXPECT_EQ(b.text(6 + i, c), slots[i][c]) << cell_name(6 + i, c);
    // The description cell of an assigned slot takes its source kind's fill, while the muted slot
    // with no source stays plainly bordered.
    EXPECT_EQ(b.format(6, 1), "kind fill MADI");
    EXPECT_EQ(b.format(6, 2), "bordered");
    EXPECT_EQ(b.format(7, 1), "bordered");

    // Cam 2 is in the same group as Cam 1, so it shares the band at column 4, and its location
    // follows the name.
    EXPECT_EQ(b.text(4, 4), "NDI - Cam 2 - Stage [Cameras]");
    // A channel with no slots still gets one Unassigned row with dashes.
    EXPECT_EQ(b.text(6, 4), "Unassigned");
    EXPECT_EQ(b.text(6, 5), "-");
    EXPECT_EQ(b.text(6, 6), "-");
    // An id naming no group: no bracket and the default blue; so for a group without colour.
    const RowIndex third = 4 + 1 + 3 + 3;  // three rows below the first block's last row
    EXPECT_EQ(b.text(third, 0), "ST 2110 - Cam 3");
    EXPECT_EQ(heading_fill(third, 0), 0x4472C4u);
    EXPECT_EQ(b.text(third + 5, 0), "SDI - Cam 4 [Plain]");
    EXPECT_EQ(heading_fill(third + 5, 0), 0x4472C4u);
    // An explicit black colour is kept rather than replaced by the default blue.
    EXPECT_EQ(heading_fill(third + 10, 0), 0x000000u);
}

// An empty document still gets the legend in columns 12 and 13, and every column width.
TEST(XlsxGroupedView, LegendWidthsAndFooterWithoutChannels) {
    const Built b = build(Document{});
    ASSERT_TRUE(b.result.ok());
    EXPECT_EQ(b.text(4, 12), "Audio Type Legend:");
    EXPECT_EQ(b.format(4, 12), "legend heading");
    const std::vector<std::pair<std::string, std::string>> legend = {
        {"M", "MADI"}, {"D", "Dante"}, {"W", "Waves"}, {"Mi", "Milan"}, {"A", "AES"}, {"E", "Embedded"}};
    for (std::size_t i = 0; i < legend.size(); ++i) {
        EXPECT_EQ(b.text(5 + i, 12), legend[i].first);
        EXPECT_EQ(b.format(5 + i, 12), "kind fill " + legend[i].second);
        EXPECT_EQ(b.text(5 + i, 13), "= " + legend[i].second);
        EXPECT_EQ(b.format(5 + i, 13), "bordered");
    }
    // Three block columns of 12, 25 and 12, each set followed by a gap of 2, then column 11 left
    // unset, then the legend's 5 and 15.
    const std::vector<std::optional<double>> widths = {12, 25, 12, 2, 12, 25, 12, 2, 12, 25, 12, std::nullopt, 5, 15};
    for (ColIndex c = 0; c < widths.size(); ++c) EXPECT_EQ(b.sheet().column_width(c), widths[c]) << c;
    // With no blocks, the footer sits at row 6, above the legend's last row at 10.
    EXPECT_EQ(b.text(6, 0), kFooter);
}

}  // namespace

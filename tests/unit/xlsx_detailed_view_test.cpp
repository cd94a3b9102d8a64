/*
 * Checks the Detailed View worksheet through the xlsx fixture. The sheet has twelve fixed headings
 * on row 4 with the pane frozen below them, one row per slot from row 5, and the footer three rows
 * after the last written row.
 */
#include <gtest/gtest.h>

#include "exports/xlsx/detailed_view_sheet.hpp"
#include "xlsx_sheet_fixture.hpp"

using namespace xlsx_fixture;

namespace {

Built build(const Document& doc) { return xlsx_fixture::build(write_detailed_view_sheet, doc, {}, "Detailed View"); }

const char* const kHeadings[] = {"Type",        "Name", "Ch",    "Enabled", "Assignment Name", "Audio Source",
                                 "Audio Label", "Type", "Muted", "Group",   "Location",        "Notes"};

TEST(XlsxDetailedView, NoChannelsKeepsHeadingsWidthsFreezeAndFooter) {
    const Built b = build(Document{});
    ASSERT_TRUE(b.result.ok());
    for (ColIndex c = 0; c < 12; ++c) {
        EXPECT_EQ(b.text(4, c), kHeadings[c]) << c;
        EXPECT_EQ(b.format(4, c), "detail heading") << c;
    }
    EXPECT_EQ(b.sheet().column_width(0), 10);
    EXPECT_EQ(b.sheet().column_width(5), 25);
    EXPECT_EQ(b.sheet().column_width(11), 20);
    // Freezing at row 5 keeps rows 0 to 4 and the headings in view.
    EXPECT_EQ(b.sheet().frozen(), (FrozenPane{5, 0}));
    EXPECT_EQ(b.text(7, 0), "Report made by Korvo | Tumlet - Download from ");
    EXPECT_EQ(b.sheet().last_row(), 7u);
}

TEST(XlsxDetailedView, OneRowPerSlotAndOneForAChannelWithoutSlots) {
    Document doc;
    doc.video_groups = {group(1, "Cameras")};
    platform::Uuid deleted;
    deleted.bytes.fill(9);
    doc.sdi_channels = {
        video("Cam 1",
              {slot("Pres", AudioSource(madi(1, 2, "L", "Presenter")), true, "hum"),
               slot("Guest", AudioSource(DanteChannel{1, 5, false, ""}), false, ""),
               slot("Spare", std::nullopt, true, "ignored notes"), slot("Free")},
              doc.video_groups[0].id, VideoSourceType::ST2110, "Stage", false),
        video("Cam 2", {}, deleted, VideoSourceType::NDI),
    };
    const Built b = build(doc);
    ASSERT_TRUE(b.result.ok());

    // A disabled channel shows ❌ under Enabled. A slot flagged true shows ❌ under Muted, and one
    // flagged false shows ✅. A slot without a source shows Muted or Unassigned by that flag, with
    // a dash in every source column and in Notes even when it has notes.
    const std::vector<std::vector<std::string>> rows = {
        {"ST 2110", "Cam 1", "1", "❌", "Pres", "Presenter", "M 1.02 L", "MADI", "❌", "Cameras", "Stage", "hum"},
        {"ST 2110", "Cam 1", "2", "❌", "Guest", "Dante 1.05", "D 1.05", "Dante", "✅", "Cameras", "Stage", ""},
        {"ST 2110", "Cam 1", "3", "❌", "Spare", "Muted", "-", "-", "-", "Cameras", "Stage", "-"},
        {"ST 2110", "Cam 1", "4", "❌", "Free", "Unassigned", "-", "-", "-", "Cameras", "Stage", "-"},
        // A group id that names no group and an empty location both show "-".
        {"NDI", "Cam 2", "-", "✅", "Unassigned", "-", "-", "-", "-", "-", "-", "-"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (ColIndex c = 0; c < 12; ++c) EXPECT_EQ(b.text(5 + i, c), rows[i][c]) << cell_name(5 + i, c);

    // Slot numbers are number cells, while the dash for a channel without slots is text.
    EXPECT_EQ(b.sheet().cell_at(5, 2)->kind, CellKind::Number);
    EXPECT_EQ(b.sheet().cell_at(9, 2)->kind, CellKind::Text);
    // Columns 5 to 7 take the fill of the source's kind, or a plain border when there is no
    // source.
    for (ColIndex c : {5, 6, 7}) {
        EXPECT_EQ(b.format(5, c), "kind fill MADI") << c;
        EXPECT_EQ(b.format(6, c), "kind fill Dante") << c;
        EXPECT_EQ(b.format(7, c), "bordered") << c;
    }
    EXPECT_EQ(b.format(5, 8), "bordered");
    EXPECT_EQ(b.format(9, 11), "bordered");
    EXPECT_EQ(b.text(12, 0), "Report made by Korvo | Tumlet - Download from ");
}

TEST(XlsxDetailedView, OverlongNoteNamesItsSheetAndCell) {
    Document doc;
    doc.sdi_channels = {
        video("Cam", {slot("A"), slot("B", AudioSource(madi(1, 1, "L")), false, std::string(32768, 'n'))})};
    const Built b = build(doc);
    ASSERT_FALSE(b.result.ok());
    // Notes sit in column L, and the second slot lands on sheet row 7 counting from one, so the
    // error names L7.
    EXPECT_EQ(b.result.error().message, "Detailed View!L7: String exceeds Excel's limit of 32,767 characters.");
}

}  // namespace

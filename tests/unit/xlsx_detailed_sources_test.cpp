/*
 * Checks the Detailed Sources worksheet through the xlsx fixture. Below a three-row title block,
 * source channels sit in side-by-side blocks, one per kind and major number. Each block has a
 * heading on row 4 merged over a description column and a label column, then a narrow spacer
 * column, with the channels on the rows below in document order. The footer sits on row 56, or two
 * rows below the longest block when that is lower.
 */
#include "exports/xlsx/detailed_sources_sheet.hpp"

#include <gtest/gtest.h>

#include "xlsx_sheet_fixture.hpp"

using namespace xlsx_fixture;

namespace {

Built build(const Document& doc) {
    return xlsx_fixture::build(write_detailed_sources_sheet, doc, {}, "Detailed Sources");
}

TEST(XlsxDetailedSources, EmptyDocumentHasTitleBlockAndFooterAtRow56) {
    Document doc;
    doc.config.name = "Show";
    doc.config.author = "Ann";
    const Built b = build(doc);
    ASSERT_TRUE(b.result.ok());
    EXPECT_EQ(b.text(0, 0), "Korvo | Tumlet");
    EXPECT_EQ(b.format(0, 0), "sheet title");
    EXPECT_EQ(b.text(1, 0), "Show | Author: Ann");
    EXPECT_EQ(b.text(2, 0), "Report generated: 2026-03-14 09:26 UTC");
    EXPECT_EQ(b.format(2, 0), "sheet info");
    EXPECT_EQ(b.text(56, 0), "Report made by Korvo | Tumlet - Download from ");
    EXPECT_EQ(b.format(56, 0), "footer");
    // Column B of the footer row holds a URL cell rather than text.
    EXPECT_EQ(b.sheet().cell_at(56, 1)->kind, CellKind::Url);
    EXPECT_EQ(b.text(56, 1), "https://korvo.example/tumlet");
    // With no sources, only the title block and the footer are written and no column gets a width.
    EXPECT_EQ(b.sheet().last_row(), 56u);
    EXPECT_TRUE(b.sheet().column_widths().empty());
}

TEST(XlsxDetailedSources, PairedStreamFillsOneBlockAndPushesTheFooterDown) {
    Document doc;
    for (std::uint32_t minor = 1; minor <= 32; ++minor)
        for (const char* side : {"L", "R"}) doc.sources.madi_channels.push_back(madi(1, minor, side, "Mic"));
    const Built b = build(doc);
    ASSERT_TRUE(b.result.ok());
    // The 64 channels fill rows 5 to 68 of one block, so the footer lands two rows lower, on row
    // 70.
    EXPECT_EQ(b.text(4, 0), "Madi 1");
    EXPECT_EQ(b.format(4, 0), "block heading");
    EXPECT_EQ(b.sheet().cell_at(4, 0)->merge_last_col, 1u);
    // A label shows the minor number with two digits, then the side.
    EXPECT_EQ(b.text(5, 1), "1.01 L");
    EXPECT_EQ(b.text(6, 1), "1.01 R");
    EXPECT_EQ(b.text(68, 1), "1.32 R");
    EXPECT_EQ(b.format(68, 1), "centred cell");
    EXPECT_EQ(b.text(68, 0), "Mic");
    EXPECT_EQ(b.format(68, 0), "kind fill MADI");
    // Each block sets widths of 25, 10 and 2 for description, label and spacer.
    EXPECT_EQ(b.sheet().column_width(0), 25);
    EXPECT_EQ(b.sheet().column_width(1), 10);
    EXPECT_EQ(b.sheet().column_width(2), 2);
    EXPECT_EQ(b.text(70, 0), "Report made by Korvo | Tumlet - Download from ");
}

TEST(XlsxDetailedSources, BlocksByKeyAcrossKindsWithoutGaps) {
    Document doc;
    auto& s = doc.sources;
    // Major 2 before major 1, and 1.10 before 1.02 inside major 1: keys ascend, rows keep
    // document order. A sequential channel keeps its trailing blank.
    s.madi_channels = {madi(2, 1, "L"), madi(1, 10, "L"), madi(1, 2, "L"), madi(3, 7, "")};
    s.dante_channels = {DanteChannel{1, 5, true, "Muted Dante"}};
    s.aes_channels = {AesChannel{3, "L", false, ""}, AesChannel{3, "R", false, ""}};
    s.embedded_channels = {EmbeddedChannel{3, 5, 8, false, "", ""}, EmbeddedChannel{3, 12, 8, false, "", ""}};
    const Built b = build(doc);
    ASSERT_TRUE(b.result.ok());
    // Blocks step three columns each: MADI 1, 2 and 3, then Dante, AES and Embedded. An AES
    // channel's number appears as the minor after 1, and embedded labels print major.minor without
    // padding.
    struct Expect {
        RowIndex row;
        ColIndex col;
        const char* text;
        const char* format;
    } cells[] = {
        {4, 0, "Madi 1", "block heading"},        {5, 1, "1.10 L", "centred cell"},
        {6, 1, "1.02 L", "centred cell"},         {4, 3, "Madi 2", "block heading"},
        {5, 4, "2.01 L", "centred cell"},         {4, 6, "Madi 3", "block heading"},
        {5, 7, "3.07 ", "centred cell"},          {4, 9, "Dante 1", "block heading"},
        {5, 9, "Muted Dante", "kind fill Dante"},  // muted channels look like all others
        {5, 10, "1.05", "centred cell"},          {4, 12, "AES 3", "block heading"},
        {5, 13, "1.03 L", "centred cell"},        {6, 13, "1.03 R", "centred cell"},
        {4, 15, "Embedded 3", "block heading"},   {5, 15, "", "kind fill Embedded"},  // no generated description
        {5, 16, "3.5", "centred cell"},           {6, 16, "3.12", "centred cell"},
    };
    for (const Expect& e : cells) {
        EXPECT_EQ(b.text(e.row, e.col), e.text) << cell_name(e.row, e.col);
        EXPECT_EQ(b.format(e.row, e.col), e.format) << cell_name(e.row, e.col);
    }
    // Six blocks use columns 0 to 17. Column 17 is the last spacer, and no column after it gets a
    // width.
    EXPECT_EQ(b.sheet().column_width(17), 2);
    EXPECT_EQ(b.sheet().column_width(18), std::nullopt);
}

TEST(XlsxDetailedSources, FooterFollowsABlockLongerThanFifty) {
    // Fifty channels end on row 54, above the fixed footer row 56. Fifty-one end on row 55, so the
    // footer moves to 57.
    for (const auto& [count, footer_row] : {std::pair{50u, 56u}, {51u, 57u}}) {
        Document doc;
        for (std::uint32_t i = 1; i <= count; ++i) doc.sources.dante_channels.push_back(DanteChannel{1, i, false, ""});
        const Built b = build(doc);
        ASSERT_TRUE(b.result.ok());
        EXPECT_EQ(b.text(footer_row, 0), "Report made by Korvo | Tumlet - Download from ") << count;
        EXPECT_EQ(b.sheet().last_row(), footer_row) << count;
    }
}

// Block 5,461 would start its merged title in the last column and end past it.
TEST(XlsxDetailedSources, BlockPastTheLastColumnIsTheWritersError) {
    // Block index 5461, the 5462nd block, starts at column 3 × 5461 = 16383, the last column. Its
    // merge then reaches 16384, and the writer's range error comes back naming the sheet and the
    // cell.
    for (const auto& [groups, ok] : {std::pair{5461u, true}, {5462u, false}}) {
        Document doc;
        for (std::uint32_t g = 1; g <= groups; ++g)
            doc.sources.embedded_channels.push_back(EmbeddedChannel{g, 1, 1, false, "", ""});
        const Built b = build(doc);
        EXPECT_EQ(b.result.ok(), ok) << groups;
        if (!ok) {
            EXPECT_EQ(b.result.error().message, "Detailed Sources!XFE5: Worksheet row or column index out of range.");
        }
    }
}

}  // namespace

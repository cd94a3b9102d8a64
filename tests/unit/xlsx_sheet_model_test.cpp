/*
 * Tests the in-memory worksheet and workbook model: cell naming, the writer limits each write is
 * checked against, the rule that the first refusal freezes a sheet, format sharing in the
 * workbook, and reading cells back. A refused write reports the sheet name and the cell in its
 * message. It leaves cells, column widths and the freeze state untouched.
 */
#include "exports/xlsx/sheet_model.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace exports::xlsx;

namespace {

// Letters run A to Z, then AA to ZZ, with no zero digit: 26 is AA, 701 is ZZ and 702 is AAA. Names
// are produced even past the last column, 16383 (XFD).
TEST(XlsxSheetModel, CellNamesCountColumnsInBijectiveBase26) {
    struct Case {
        RowIndex row;
        ColIndex col;
        const char* name;
    } cases[] = {
        {0, 0, "A1"},       {8, 11, "L9"},       {0, 25, "Z1"},      {0, 26, "AA1"},
        {0, 701, "ZZ1"},    {0, 702, "AAA1"},    {0, 16383, "XFD1"}, {1048575, 0, "A1048576"},
        {0, 16384, "XFE1"}, {0, 65537, "CRXR1"},
    };
    for (const Case& c : cases) EXPECT_EQ(cell_name(c.row, c.col), c.name) << c.row << "," << c.col;
}

// Every refusal names the sheet and the cell, carries the writer's own text, and writes nothing.
TEST(XlsxSheetModel, WriterLimitsAreRefusedWithTheirCell) {
    const std::string out_of_range = "Worksheet row or column index out of range.";
    const std::string too_long = "String exceeds Excel's limit of 32,767 characters.";
    // This string is exactly at the character limit, so it is accepted.
    const std::string chars_32767(32767, 'a');
    std::string e_acute_32767;
    // Each pass adds one two-byte character, so the string is 65,534 bytes but 32,767 characters;
    // accepting it shows that the limit counts characters.
    for (int i = 0; i < 32767; ++i) e_acute_32767 += "\xC3\xA9";
    // The prefix is 22 bytes, so the link is exactly 2,079 bytes, the longest allowed.
    std::string url_2079 = "https://korvo.example/" + std::string(2079 - 22, 'a');

    struct Case {
        const char* name;
        std::function<void(Worksheet&)> write;
        std::string error;  // empty: accepted
    };
    // Cell names in errors are one-based, so row index 1048576 is named A1048577, and a row of
    // 2^32 is named in full rather than wrapped.
    const Case cases[] = {
        {"last row", [](Worksheet& s) { s.write_text(1048575, 0, "x"); }, ""},
        {"row past the last", [](Worksheet& s) { s.write_text(1048576, 0, "x"); },
         "Detailed View!A1048577: " + out_of_range},
        {"row past 32 bits", [](Worksheet& s) { s.write_number(4294967296ULL, 2, 1); },
         "Detailed View!C4294967297: " + out_of_range},
        {"last column", [](Worksheet& s) { s.write_text(0, 16383, "x"); }, ""},
        {"column past the last", [](Worksheet& s) { s.write_text(0, 16384, "x"); },
         "Detailed View!XFE1: " + out_of_range},
        // 65,537 would be column B in the writer's 16-bit type.
        {"column that wraps to B", [](Worksheet& s) { s.write_number(0, 65537, 1); },
         "Detailed View!CRXR1: " + out_of_range},
        {"32,767 characters", [&](Worksheet& s) { s.write_text(8, 11, chars_32767); }, ""},
        {"32,768 characters", [&](Worksheet& s) { s.write_text(8, 11, chars_32767 + "b"); },
         "Detailed View!L9: " + too_long},
        {"32,767 two-byte characters", [&](Worksheet& s) { s.write_text(0, 0, e_acute_32767); }, ""},
        {"merged text too long", [&](Worksheet& s) { s.merge_text(3, 0, 2, chars_32767 + "b", 0); },
         "Detailed View!A4: " + too_long},
        {"merge of one cell", [](Worksheet& s) { s.merge_text(0, 3, 3, "x", 0); },
         "Detailed View!D1: Function parameter validation error."},
        {"merge ending past the last column", [](Worksheet& s) { s.merge_text(4, 16383, 16384, "x", 0); },
         "Detailed View!XFE5: " + out_of_range},
        {"link of 2,079 bytes", [&](Worksheet& s) { s.write_url(0, 1, url_2079); }, ""},
        {"link of 2,080 bytes", [&](Worksheet& s) { s.write_url(0, 1, url_2079 + "a"); },
         "Detailed View!B1: Maximum hyperlink length (2079) exceeded."},
        {"width of the last column", [](Worksheet& s) { s.set_column_width(16383, 18); }, ""},
        {"width past the last column", [](Worksheet& s) { s.set_column_width(16384, 18); },
         "Detailed View!XFE:XFE: " + out_of_range},
        {"freeze past the last row", [](Worksheet& s) { s.freeze_panes(1048576, 0); },
         "Detailed View!A1048577: " + out_of_range},
    };
    // Each case starts from a fresh sheet, so an earlier refusal cannot carry into it.
    for (const Case& c : cases) {
        Worksheet sheet("Detailed View");
        c.write(sheet);
        const auto& r = sheet.status();
        if (c.error.empty()) {
            EXPECT_TRUE(r.ok()) << c.name << ": " << r.error().message;
        } else {
            ASSERT_FALSE(r.ok()) << c.name;
            EXPECT_EQ(r.error().message, c.error) << c.name;
            // A refused write must leave no cell, width or freeze behind.
            EXPECT_TRUE(sheet.cells().empty()) << c.name;
            EXPECT_TRUE(sheet.column_widths().empty()) << c.name;
            EXPECT_FALSE(sheet.frozen()) << c.name;
        }
    }
}

// As in the file writer's workbook: the first refusal stays the sheet's status, and no write
// after it, valid or refused, changes the sheet.
TEST(XlsxSheetModel, FirstRefusalIsKeptAndLaterWritesDoNothing) {
    // Writes one good cell, then the first refusal, then a mix of refused and valid writes.
    Worksheet sheet("Grouped View");
    sheet.write_text(0, 0, "kept");
    // This row refusal is the first error, so it becomes the sheet's status.
    sheet.write_text(1048576, 1, "x");
    sheet.merge_text(0, 3, 3, "x", 0);
    sheet.set_column_width(16384, 18);
    sheet.write_text(1, 0, std::string(32768, 'a'));
    sheet.write_text(1, 0, "after");
    sheet.write_number(2, 0, 7);
    sheet.merge_text(3, 0, 2, "after", 0);
    sheet.write_url(4, 0, "https://korvo.example/tumlet");
    sheet.set_column_width(0, 18);
    sheet.freeze_panes(1, 0);

    ASSERT_FALSE(sheet.status().ok());
    // The message belongs to the first refusal, in column B, not to any later write.
    EXPECT_EQ(sheet.status().error().message, "Grouped View!B1048577: Worksheet row or column index out of range.");
    // Only the cell written before the refusal remains.
    ASSERT_EQ(sheet.cells().size(), 1u);
    EXPECT_EQ(sheet.text_at(0, 0), "kept");
    EXPECT_TRUE(sheet.column_widths().empty());
    EXPECT_FALSE(sheet.frozen());
}

TEST(XlsxSheetModel, EqualFormatsShareOneId) {
    Workbook book;
    const CellFormat bold = CellFormat::named("label").with_bold();
    // An explicit black fill makes a format different from the same one without a fill, while an
    // identical format gets back the id already issued.
    const FormatId a = book.format(bold), b = book.format(bold.with_fill(0x000000)), c = book.format(bold);
    EXPECT_EQ(a, c);
    EXPECT_NE(a, b);
    // Three requests store only two entries.
    EXPECT_EQ(book.formats().size(), 2u);
}

TEST(XlsxSheetModel, ReadsBackTheLastWriteAndTheMergeAtItsFirstCell) {
    Workbook book;
    Worksheet& sheet = book.add_worksheet("Summary");
    book.add_worksheet("Grouped View");
    const FormatId label = book.format(CellFormat::named("label").with_bold());
    sheet.write_text(4, 0, "old");
    // Writing the same cell again replaces both its text and its format.
    sheet.write_text(4, 0, "Configuration Name:", label);
    // A merge is stored as one cell at its first column, which holds the merge's last column.
    sheet.merge_text(0, 0, 5, "Korvo | Tumlet", label);
    sheet.write_number(9, 5, 7);
    ASSERT_TRUE(sheet.status().ok());

    EXPECT_EQ(sheet.text_at(4, 0), "Configuration Name:");
    EXPECT_EQ(book.format_name(*sheet.cell_at(4, 0)), "label");
    EXPECT_EQ(sheet.cell_at(0, 0)->merge_last_col, 5u);
    // Cells covered by a merge have no cell of their own.
    EXPECT_EQ(sheet.cell_at(0, 1), nullptr);
    // text_at is empty for a number cell; the value is read from its number field instead.
    EXPECT_EQ(sheet.text_at(9, 5), std::nullopt);
    EXPECT_EQ(sheet.cell_at(9, 5)->number, 7);
    // A cell written without a format reports an empty format name.
    EXPECT_EQ(book.format_name(*sheet.cell_at(9, 5)), "");
    // last_row is the highest row written, here the number at row 9.
    EXPECT_EQ(sheet.last_row(), 9u);
    ASSERT_EQ(book.sheets().size(), 2u);
    // sheet() finds a sheet by name and returns the same object add_worksheet returned.
    EXPECT_EQ(&sheet, book.sheet("Summary"));
}

}  // namespace

/*
 * Tests the whole export. export_to_excel must produce the five sheets in a fixed order, and it
 * must stop at the first writer error and return that error with its sheet and cell. The workbook,
 * saved and read back through testing_support::read_workbook, must keep its merges, widths, links,
 * fills, number types and frozen pane. routed_show supplies one camera in a black group, with one
 * routed slot and one empty slot.
 */
#include <gtest/gtest.h>

#include "exports/xlsx/excel_workbook.hpp"
#include "exports/xlsx/workbook_file.hpp"
#include "xlsx_oracle.hpp"
#include "xlsx_sheet_fixture.hpp"

using namespace xlsx_fixture;

namespace {

Document routed_show() {
    Document doc;
    doc.config.name = "Show";
    doc.sources.madi_channels = {madi(1, 1, "L", "Presenter")};
    doc.video_groups = {group(1, "Night", "", RgbColor{0, 0, 0})};
    // CH1 is routed to the only MADI source and CH2 is left empty, so the sheets show both a
    // filled slot and an empty one.
    doc.sdi_channels = {
        video("Cam 1", {slot("CH1", AudioSource(madi(1, 1, "L", "Presenter"))), slot("CH2")}, doc.video_groups[0].id)};
    return doc;
}

TEST(XlsxWorkbook, FiveSheetsInOrder) {
    auto book = export_to_excel(routed_show(), kNow, {"issue"});
    ASSERT_TRUE(book.ok());
    std::vector<std::string> names;
    for (const Worksheet& s : book.value().sheets()) names.push_back(s.name());
    EXPECT_EQ(names, (std::vector<std::string>{"Summary", "Grouped View", "Alternative View", "Detailed Sources",
                                               "Detailed View"}));
    // The issue list passed to export_to_excel appears on the Summary at row 10, column 5.
    EXPECT_EQ(book.value().sheet("Summary")->text_at(10, 5), "issue");
    // The Detailed View header carries the time given by kNow, formatted in UTC.
    EXPECT_EQ(book.value().sheet("Detailed View")->text_at(2, 0), "Report generated: 2026-03-14 09:26 UTC");
}

TEST(XlsxWorkbook, FirstWriterErrorEndsTheBuild) {
    Document doc = routed_show();
    // 40,000 characters exceed the 32,767-character cell limit, so the first sheet that writes
    // this description fails.
    doc.sdi_channels[0].assignments[0].assigned = AudioSource(madi(1, 1, "L", std::string(40000, 'd')));
    const auto book = export_to_excel(doc, kNow, {});
    ASSERT_FALSE(book.ok());
    // The Grouped View shows the description first.
    EXPECT_EQ(book.error().message, "Grouped View!B7: String exceeds Excel's limit of 32,767 characters.");
}

TEST(XlsxWorkbook, SavedWorkbookReadsBackInOpenpyxl) {
    auto book = export_to_excel(routed_show(), kNow, {});
    ASSERT_TRUE(book.ok());
    testing_support::ScratchDir dir;
    const auto path = dir.path() / exports::xlsx::excel_file_name(routed_show());
    EXPECT_EQ(path.filename(), "Show_routing.xlsx");
    ASSERT_TRUE(save_workbook(book.value(), path).ok());

    const auto read = testing_support::read_workbook(path);
    ASSERT_EQ(read["sheets"].size(), 5u);
    std::map<std::string, nlohmann::json> sheets;
    std::vector<std::string> names;
    for (const auto& s : read["sheets"]) {
        names.push_back(s["name"].get<std::string>());
        sheets[names.back()] = s;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Summary", "Grouped View", "Alternative View", "Detailed Sources",
                                               "Detailed View"}));
    auto& summary = sheets["Summary"];
    EXPECT_EQ(summary["merged"], nlohmann::json::array({"A1:F1", "A2:F2"}));
    // Widths read back as doubles. Truncating to int checks that the column was set to 30 without
    // relying on exact float output.
    EXPECT_EQ(static_cast<int>(summary["widths"]["B"].get<double>()), 30);
    EXPECT_EQ(summary["cells"]["A19"]["value"], "Report made by Korvo | Tumlet - Download from ");
    EXPECT_EQ(summary["cells"]["A19"]["italic"], true);
    EXPECT_EQ(summary["cells"]["B19"]["link"], "https://korvo.example/tumlet");
    EXPECT_EQ(summary["cells"]["B19"]["style"], "Hyperlink");

    auto& grouped = sheets["Grouped View"];
    EXPECT_EQ(grouped["cells"]["A5"]["value"], "SDI - Cam 1 [Night]");
    // The fill is the group's colour, RgbColor{0, 0, 0}.
    EXPECT_EQ(grouped["cells"]["A5"]["fill"], "000000");

    auto& alternative = sheets["Alternative View"];
    // The routed slot shows the source label and its description on two lines. The empty CH2 cell
    // beside it has no value but still wraps.
    EXPECT_EQ(alternative["cells"]["C9"]["value"], "M 1.01 L\nPresenter");
    EXPECT_TRUE(alternative["cells"]["D9"]["value"].is_null());
    EXPECT_EQ(alternative["cells"]["D9"]["wrap"], true);

    auto& detailed = sheets["Detailed View"];
    // Freezing at A6 keeps rows 1 to 5, the header, in view while scrolling.
    EXPECT_EQ(detailed["freeze"], "A6");
    EXPECT_EQ(detailed["cells"]["C6"]["value"], 1);
    // The channel number is stored as a number, type "n", not as text.
    EXPECT_EQ(detailed["cells"]["C6"]["type"], "n");
    EXPECT_EQ(detailed["cells"]["F6"]["fill"], "B4C7DC");
    EXPECT_EQ(detailed["cells"]["D6"]["value"], "✅");
    EXPECT_EQ(detailed["cells"]["A5"]["fill"], "4472C4");
    EXPECT_EQ(detailed["cells"]["A5"]["font_color"], "FFFFFF");
}

}  // namespace

/*
 * Tests the summary sheet writer. Its left column, in A and B, holds the configuration, audio
 * source, video channel and group figures. Its right column, in E and F, holds the buzz-out status
 * and the routing validation. Optional rows such as the author and the completion details push the
 * rows below them down, and the footer sits below whichever column ends lower. Routing issues come
 * from the issue list passed to build, not from the document.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "exports/xlsx/summary_sheet.hpp"
#include "xlsx_sheet_fixture.hpp"

using namespace xlsx_fixture;

namespace {

// Column indexes named after their spreadsheet letters.
constexpr ColIndex A = 0, B = 1, E = 4, F = 5;
const std::string kFooter = "Report made by Korvo | Tumlet - Download from ";

// Writes into a sheet named Summary; issues feeds the routing validation block.
Built build(const Document& doc, const std::vector<std::string>& issues = {}) {
    return xlsx_fixture::build(write_summary_sheet, doc, issues, "Summary");
}

struct Expect {
    RowIndex row;
    ColIndex col;
    std::string text;
    std::string format;
};

// Checks every listed cell and keeps going after a mismatch, naming the case and the cell in each
// failure.
void expect_cells(const Built& b, const std::vector<Expect>& cells, const char* name) {
    for (const Expect& e : cells) {
        EXPECT_EQ(b.text(e.row, e.col), e.text) << name << " " << cell_name(e.row, e.col);
        EXPECT_EQ(b.format(e.row, e.col), e.format) << name << " " << cell_name(e.row, e.col);
    }
}

// With no author, the name and generation rows sit at rows 4 and 5.
TEST(XlsxSummary, EmptyConfigurationWithoutAuthor) {
    Document doc;
    doc.config.name = "New Configuration";
    const Built b = build(doc);
    ASSERT_TRUE(b.result.ok());
    expect_cells(b,
                 {{0, A, "Korvo | Tumlet", "summary title"},
                  {1, A, "Audio Routing Configuration Report", "section"},
                  {4, A, "Configuration Name:", "label"},
                  {4, B, "New Configuration", "value"},
                  {5, A, "Report Generated:", "label"},
                  {5, B, "2026-03-14 09:26 UTC", "value"},
                  {7, A, "Audio Sources Summary:", "section"},
                  {9, A, "Video Channels Summary:", "section"},
                  {10, A, "Total Video Channels:", "label"},
                  {10, B, "0 enabled of 0 total", ""},
                  {4, E, "Buzz Out Test Status:", "section"},
                  {5, E, "Status:", "label"},
                  {5, F, "No MADI Assignments", "value"},
                  {7, E, "Routing Validation:", "section"},
                  {8, E, "Status:", "label"},
                  {8, F, "✓ No routing errors detected", "good status"},
                  {13, A, kFooter, "footer"},
                  {13, B, "https://korvo.example/tumlet", ""}},
                 "empty");
    // The title and the subtitle are merged across all six columns, A to F.
    EXPECT_EQ(b.sheet().cell_at(0, A)->merge_last_col, F);
    EXPECT_EQ(b.sheet().cell_at(1, A)->merge_last_col, F);
    // A blank row separates the audio heading from the video heading even when there are no source
    // rows.
    EXPECT_EQ(b.text(8, A), "<none>");
    // The footer at row 13 is set by the left column, since no issues lengthen the right one.
    EXPECT_EQ(b.sheet().last_row(), 13u);
    // Label columns are 22 wide and value columns 30, with two narrow gap columns between the
    // halves.
    const double widths[] = {22, 30, 2, 2, 22, 30};
    for (ColIndex c = 0; c < 6; ++c) EXPECT_EQ(b.sheet().column_width(c), widths[c]) << c;
}

// Fills every optional part; the author row moves the whole left column down by one.
TEST(XlsxSummary, FullConfiguration) {
    Document doc;
    doc.config.name = "Stadium";
    doc.config.author = "Ann";
    doc.config.buzz_out_completed_by = "Bob";
    // An RFC 3339 time with an offset is shown in UTC: 23:30 at +02:00 becomes 21:30.
    doc.config.buzz_out_completed_at = "2024-05-01T23:30:00+02:00";
    // All three MADI channels are muted, giving 0 active and 3 muted.
    doc.sources.madi_channels = {madi(1, 1, "L", "", true), madi(1, 1, "R", "", true), madi(1, 2, "L", "", true)};
    // Only the second AES channel sets the third field, and the summary counts one active and one
    // muted.
    doc.sources.aes_channels = {AesChannel{1, "L", false, ""}, AesChannel{1, "R", true, ""}};
    doc.video_groups = {group(1, "Cameras", "Pitch side"), group(2, "Replay")};
    platform::Uuid deleted;
    // Filled with 9s, this id matches neither group.
    deleted.bytes.fill(9);
    // A single verified MADI slot makes the buzz-out status Completed.
    SdiAssignment verified = slot("CH1", AudioSource(madi(1, 1, "L")));
    verified.buzz_result = BuzzResult::Verified;
    // Cam 2 is disabled: it counts toward its type and group totals but not toward the enabled
    // counts.
    doc.sdi_channels = {video("Cam 1", {verified}, doc.video_groups[0].id, VideoSourceType::NDI),
                        video("Cam 2", {}, doc.video_groups[0].id, VideoSourceType::NDI, "", false),
                        video("Cam 3", {}, deleted, VideoSourceType::ST2022),
                        video("Feed", {}, std::nullopt, VideoSourceType::ST2022)};
    const Built b = build(doc);
    ASSERT_TRUE(b.result.ok());
    expect_cells(b,
                 {{5, A, "Author:", "label"},
                  {5, B, "Ann", "value"},
                  {6, A, "Report Generated:", "label"},
                  {8, A, "Audio Sources Summary:", "section"},
                  {9, A, "MADI Sources:", "label"},
                  {9, B, "0 active, 3 muted", ""},
                  {10, A, "AES Sources:", "label"},
                  {10, B, "1 active, 1 muted", ""},
                  {12, A, "Video Channels Summary:", "section"},
                  {13, A, "NDI Channels:", "label"},
                  {13, B, "1 enabled of 2 total", ""},
                  {14, A, "ST 2022 Channels:", "label"},
                  {14, B, "2 enabled of 2 total", ""},
                  {15, A, "Total Video Channels:", "label"},
                  {15, B, "3 enabled of 4 total", ""},
                  {17, A, "Video Source Groups:", "section"},
                  {18, A, "Cameras:", "label"},
                  {18, B, "Pitch side - 2 channels", ""},
                  {19, A, "Replay:", "label"},
                  {19, B, "0 channels", ""},
                  // The channel naming a deleted group counts nowhere.
                  {20, A, "Ungrouped:", "label"},
                  {20, B, "1 channels", ""},
                  {5, F, "Completed", "good status"},
                  {6, E, "Completed By:", "label"},
                  {6, F, "Bob", "value"},
                  {7, E, "Completed At:", "label"},
                  {7, F, "2024-05-01 21:30 UTC", "value"},
                  {9, E, "Routing Validation:", "section"},
                  // L is the "Ungrouped:" row itself: the footer is two rows below it.
                  {22, A, kFooter, "footer"}},
                 "full");
}

// Completion rows appear only when a name is given. The name adds Completed By, and a parseable
// time adds Completed At as well. Each added row pushes Routing Validation down one row from 7.
TEST(XlsxSummary, CompletionRowsMoveTheValidationBlock) {
    struct Case {
        const char* name;
        std::string by, at;
        RowIndex validation_row;
    } cases[] = {
        {"name and time", "Bob", "2024-05-01T23:30:00Z", 9},
        {"time not RFC 3339", "Bob", "yesterday", 8},
        {"time empty", "Bob", "", 8},
        {"no name, time kept", "", "2024-05-01T23:30:00Z", 7},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.config.buzz_out_completed_by = c.by;
        doc.config.buzz_out_completed_at = c.at;
        const Built b = build(doc);
        ASSERT_TRUE(b.result.ok()) << c.name;
        EXPECT_EQ(b.row_of(E, "Routing Validation:"), static_cast<long long>(c.validation_row)) << c.name;
        // Completed At appears only in the case with both a name and a valid time.
        EXPECT_EQ(b.row_of(E, "Completed At:") >= 0, c.validation_row == 9) << c.name;
        EXPECT_EQ(b.row_of(E, "Completed By:") >= 0, c.validation_row >= 8) << c.name;
    }
}

// The status word and its format follow the buzz results of slots assigned to MADI; with no such
// slots, the plain value format is used.
TEST(XlsxSummary, StatusWordPicksItsFormat) {
    struct Case {
        std::vector<BuzzResult> madi_results;
        const char* word;
        const char* format;
    } cases[] = {
        {{}, "No MADI Assignments", "value"},
        {{BuzzResult::Verified, BuzzResult::Verified}, "Completed", "good status"},
        {{BuzzResult::Failed, BuzzResult::Skipped}, "Errors/Incomplete", "error status"},
        {{BuzzResult::Verified, BuzzResult::Pending}, "Incomplete", "warning status"},
    };
    for (const Case& c : cases) {
        Document doc;
        std::vector<SdiAssignment> slots;
        // Each listed result becomes one slot assigned a MADI source.
        for (BuzzResult r : c.madi_results) {
            slots.push_back(slot("CH", AudioSource(madi(1, 1, "L"))));
            slots.back().buzz_result = r;
        }
        doc.sdi_channels = {video("Cam", slots)};
        const Built b = build(doc);
        ASSERT_TRUE(b.result.ok()) << c.word;
        EXPECT_EQ(b.text(5, F), c.word);
        EXPECT_EQ(b.format(5, F), c.format) << c.word;
    }
}

// Up to five issues are listed under Details, one per row from row 10, and any beyond five are
// summed into one line at row 15.
TEST(XlsxSummary, RoutingBlockShowsFiveIssuesAndCountsTheRest) {
    // The footer stays at 13 while the left column decides it, then lands three rows below the
    // last details row: 3 issues fill rows 10 to 12 and put it at 15, and 5 fill rows 10 to 14 and
    // put it at 17. It moves to 18 once the overflow line at row 15 appears.
    struct Case {
        std::size_t issues;
        RowIndex footer_row;  // V decides it: the left column ends at row 11
    } cases[] = {{0, 13}, {3, 15}, {5, 17}, {6, 18}, {7, 18}};
    for (const Case& c : cases) {
        std::vector<std::string> issues;
        for (std::size_t i = 1; i <= c.issues; ++i) issues.push_back(fmt::format("issue {}", i));
        const Built b = build(Document{}, issues);
        ASSERT_TRUE(b.result.ok()) << c.issues;
        EXPECT_EQ(b.text(c.footer_row, A), kFooter) << c.issues;
        if (c.issues == 0) {
            EXPECT_EQ(b.text(9, E), "<none>");
            continue;
        }
        EXPECT_EQ(b.text(8, F), "⚠ Routing issues detected");
        EXPECT_EQ(b.format(8, F), "error status");
        EXPECT_EQ(b.text(9, E), "Issues Found:");
        // The issue count is written as a number cell, not as text.
        EXPECT_EQ(b.sheet().cell_at(9, F)->kind, CellKind::Number);
        EXPECT_EQ(b.sheet().cell_at(9, F)->number, static_cast<double>(c.issues));
        EXPECT_EQ(b.format(9, F), "");
        EXPECT_EQ(b.text(10, E), "Details:");
        const std::size_t shown = std::min<std::size_t>(c.issues, 5);
        for (std::size_t i = 0; i < shown; ++i) {
            EXPECT_EQ(b.text(10 + i, F), fmt::format("issue {}", i + 1)) << c.issues;
            EXPECT_EQ(b.format(10 + i, F), "") << c.issues;
        }
        // Only more than five issues produce the overflow line, which names how many were left
        // out.
        const std::string more =
            c.issues > 5 ? fmt::format("... and {} more (see Detailed View sheet)", c.issues - 5) : "<none>";
        EXPECT_EQ(b.text(15, F), more) << c.issues;
    }
}

}  // namespace

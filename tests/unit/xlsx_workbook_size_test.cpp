/*
 * Checks the workbook size guard from three sides. First, the per-sheet counting functions must
 * agree exactly with the cells each sheet writer produces, over an empty, a mixed, an over-wide
 * and a stadium-sized document; the Summary count may only overestimate. Second,
 * check_workbook_size is tested on the sum over all sheets and on which sheet its error names.
 * Third, a document that is tiny to hold but claims a vast matrix must be refused by
 * export_to_excel within a second, in a child process with a capped address space.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <new>

#include "exports/xlsx/alternative_view_sheet.hpp"
#include "exports/xlsx/detailed_sources_sheet.hpp"
#include "exports/xlsx/detailed_view_sheet.hpp"
#include "exports/xlsx/excel_workbook.hpp"
#include "exports/xlsx/grouped_view_sheet.hpp"
#include "exports/xlsx/summary_sheet.hpp"
#include "exports/xlsx/workbook_size.hpp"
#include "support/reference_documents.hpp"
#include "xlsx_sheet_fixture.hpp"

using namespace xlsx_fixture;

namespace {

// The cells a built sheet holds, a merged range by its width, as the file writer keeps them.
std::uint64_t held_cells(const Worksheet& sheet) {
    // A merged cell counts every column it spans: a cell at column 2 merged through column 5 adds
    // 5 - 2 + 1 = 4, while an unmerged cell adds 1.
    std::uint64_t n = 0;
    for (const Cell& c : sheet.cells()) n += c.merge_last_col ? *c.merge_last_col - c.col + 1 : 1;
    return n;
}

// 5,000 video channels that each claim 16,000 slots and hold none: a small file, a huge matrix.
Document hostile_document() {
    Document doc;
    doc.config.name = "Hostile";
    doc.sdi_channels.resize(5000);
    for (SdiChannel& ch : doc.sdi_channels) ch.embedded_audio_count = 16000;
    return doc;
}

Document mixed_document() {
    Document doc;
    doc.config.name = "Mixed";
    doc.config.author = "A. Author";
    doc.video_groups = {group(1, "Night"), group(2, "Day", "Outside", RgbColor{1, 2, 3})};
    doc.sources.madi_channels = {madi(1, 1, "L", "Presenter"), madi(1, 2, "R"), madi(3, 1, "L")};
    doc.sources.aes_channels = {AesChannel{1, "L", false, "Desk"}};
    // Cam 3 refers to this hand-built id rather than to either group's id taken from video_groups.
    platform::Uuid unknown;
    unknown.bytes.fill(9);
    doc.sdi_channels = {
        video("Cam 1", {slot("CH1", AudioSource(madi(1, 1, "L", "Presenter"))), slot("CH2", std::nullopt, true)},
              doc.video_groups[0].id),
        video("Cam 2", {}, doc.video_groups[1].id),
        video("Cam 3", {slot("CH1")}, unknown, VideoSourceType::NDI),
        video("Cam 4", {slot("CH1"), slot("CH2"), slot("CH3")}),
    };
    doc.sdi_channels[1].embedded_audio_count = 6;  // claims slots it does not hold
    return doc;
}

// Each pairing of a document with one of the four counted sheets must give a count equal to the
// cells of the built sheet. A failure message names both the document and the sheet.
TEST(XlsxWorkbookSize, CountsMatchTheSheetsAsBuilt) {
    struct Sheet {
        const char* name;
        SheetBuilder build;
        std::uint64_t (*cells)(const Document&);
    };
    const Sheet sheets[] = {
        {"Grouped View", write_grouped_view_sheet, grouped_view_sheet_cells},
        {"Alternative View", write_alternative_view_sheet, alternative_view_sheet_cells},
        {"Detailed Sources", write_detailed_sources_sheet, detailed_sources_sheet_cells},
        {"Detailed View", write_detailed_view_sheet, detailed_view_sheet_cells},
    };
    Document over_columns = mixed_document();
    over_columns.sdi_channels[0].embedded_audio_count = kMaxCols;  // the sheet refuses its width
    const std::pair<const char*, Document> docs[] = {
        {"empty", Document{}},
        {"mixed", mixed_document()},
        {"over the column limit", over_columns},
        {"stadium", document_of(make_stadium_configuration())},
    };
    // Seven issue strings, so any rows the writers add for issues enter the comparison too.
    const std::vector<std::string> issues = {"1", "2", "3", "4", "5", "6", "7"};
    for (const auto& [what, doc] : docs) {
        for (const Sheet& s : sheets) {
            const Built built = build(s.build, doc, issues, s.name);
            EXPECT_EQ(s.cells(doc), held_cells(built.sheet())) << what << ", " << s.name;
        }
        // The Summary is counted by its outline, which holds every cell it writes.
        const Built summary = build(write_summary_sheet, doc, issues, "Summary");
        EXPECT_GE(summary_sheet_cells(doc), held_cells(summary.sheet())) << what;
    }
}

TEST(XlsxWorkbookSize, BoundIsOnTheWholeWorkbookAndNamesTheLargestSheet) {
    // 100 + (kMaxWorkbookCells - 100) lands exactly on the bound, which is accepted, so the limit
    // is inclusive.
    const SheetCells at_bound[] = {{"Summary", 100}, {"Detailed View", kMaxWorkbookCells - 100}};
    EXPECT_TRUE(check_workbook_size(at_bound).ok());

    // 101 + 2,000,000 + 1,999,900 = 4,000,001, one over the bound. Grouped View, at 2,000,000, is
    // the largest sheet and is the one named, even though it is not last.
    const SheetCells over[] = {{"Summary", 101}, {"Grouped View", 2'000'000}, {"Detailed View", 1'999'900}};
    const auto refused = check_workbook_size(over);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "Grouped View: the workbook would hold 4000001 cells, more than 4000000");
}

TEST(XlsxWorkbookSize, HostileDocumentIsRefusedQuicklyWithLittleMemory) {
    const Document doc = hostile_document();
    // Run apart with its address space bounded, so a build that grows fails here instead of
    // taking the machine's memory. The sanitizer's shadow memory does not fit such a bound.
    const pid_t pid = ::fork();
    if (pid == 0) {
#ifndef __SANITIZE_ADDRESS__
        // Soft and hard limits are both 2 << 30 bytes (2 GiB). A failed setrlimit exits with 3, so
        // the test cannot pass without the bound.
        const rlimit two_gb{rlim_t{2} << 30, rlim_t{2} << 30};
        if (::setrlimit(RLIMIT_AS, &two_gb) != 0) ::_exit(3);
#endif
        // The child reports only through _exit codes, which skip atexit handlers and the inherited
        // test framework's teardown. The unexpected error text goes to stderr before exit 5.
        try {
            const auto start = std::chrono::steady_clock::now();
            const auto book = export_to_excel(doc, kNow, {});
            const auto took = std::chrono::steady_clock::now() - start;
            if (book.ok()) ::_exit(4);
            if (book.error().message != "Alternative View: the workbook would hold 80147211 cells, more than 4000000") {
                std::fprintf(stderr, "%s\n", book.error().message.c_str());
                ::_exit(5);
            }
            ::_exit(took < std::chrono::seconds(1) ? 0 : 6);
        } catch (const std::bad_alloc&) {
            ::_exit(7);  // the memory bound was reached
        }
    }
    int status = 0;
    // The parent requires a normal exit with code 0. A signal, such as one raised by running past
    // the memory cap, fails the WIFEXITED assertion.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: built, 5: another error, 6: slow, 7: out of memory";
}

}  // namespace

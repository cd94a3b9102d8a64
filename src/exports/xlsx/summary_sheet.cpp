/*
 * Builds the Summary sheet. Two merged title rows come first. Below them, a Column cursor fills
 * columns A and B downward with the configuration, source counts, video channel counts and groups.
 * Columns E and F hold the buzz-out status and then the routing validation, which starts lower
 * when the completion rows are present. The footer goes below whichever of the two columns ends
 * lower. Refused writes collect in the sheet's status, which is returned at the end.
 * `summary_sheet_cells` gives an upper bound on the cells for the workbook size check.
 */
#include "exports/xlsx/summary_sheet.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "edit/group_edits.hpp"
#include "exports/buzz_out_status.hpp"
#include "exports/xlsx/cell_formats.hpp"
#include "exports/xlsx/sheet_frame.hpp"
#include "platform/core/utc_time.hpp"

namespace exports::xlsx {
namespace {

// Columns C and D hold nothing; they are set to width 2 as spacers.
constexpr ColIndex A = 0, B = 1, E = 4, F = 5;
// At most this many issue texts are listed, and any more are summed up in one line.
constexpr std::size_t kIssuesShown = 5;
// The rows of the sheet besides its group lines, at most: the left column's blocks (4 rows
// above them, 3 configuration, 8 sources, 7 video channels, 3 around the groups) and the 2
// footer rows. Columns E and F end higher.
constexpr std::uint64_t kRowsBesideGroups = 4 + 3 + 8 + 7 + 3 + 2;
// Six columns, A to F.
constexpr std::uint64_t kColumns = F + 1;

// Each id comes from `Workbook::format`, so repeated builds reuse the same ids.
struct Formats {
    FormatId section, label, value, good, error, warning;
};

// Columns A and B, one label and one value per row, moving down.
struct Column {
    Worksheet& sheet;
    const Formats& f;
    // The next row to fill; each `pair` call advances it by one.
    RowIndex row;

    void pair(std::string_view label, std::string_view value, std::optional<FormatId> format) {
        sheet.write_text(row, A, label, f.label);
        sheet.write_text(row, B, value, format);
        ++row;
    }
};

// Any word other than the three named ones gets the warning format.
FormatId status_format(std::string_view word, const Formats& f) {
    if (word == kStatusCompleted) return f.good;
    if (word == kStatusErrors) return f.error;
    if (word == kStatusNoMadi) return f.value;
    return f.warning;
}

template <class Channel>
void source_row(Column& col, const std::vector<Channel>& list, const char* label) {
    // A kind with no channels writes no row, so the block's height depends on the document.
    if (list.empty()) return;
    const auto muted =
        static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const Channel& c) { return c.muted; }));
    // For 10 channels with 3 muted, the value is "7 active, 3 muted".
    col.pair(label, fmt::format("{} active, {} muted", list.size() - muted, muted), std::nullopt);
}

// A null type counts every channel, which the total line uses.
std::string enabled_of_total(const std::vector<SdiChannel>& channels, const VideoSourceType* type) {
    std::size_t total = 0, enabled = 0;
    for (const SdiChannel& c : channels) {
        if (type && c.source_type != *type) continue;
        ++total;
        enabled += c.enabled ? 1 : 0;
    }
    return fmt::format("{} enabled of {} total", enabled, total);
}

// Columns A and B below the configuration block; returns L, the row the left column ends at.
RowIndex write_counts(SheetContext& ctx, Column& col) {
    const Document& doc = ctx.doc;
    // Leaves a blank row before each section heading.
    col.row += 1;
    col.sheet.write_text(col.row++, A, "Audio Sources Summary:", col.f.section);
    const SourceInventory& s = doc.sources;
    // In kind order.
    source_row(col, s.madi_channels, "MADI Sources:");
    source_row(col, s.dante_channels, "Dante Sources:");
    source_row(col, s.waves_channels, "Waves Sources:");
    source_row(col, s.milan_channels, "Milan Sources:");
    source_row(col, s.aes_channels, "AES Sources:");
    source_row(col, s.embedded_channels, "Embedded Sources:");

    col.row += 1;
    col.sheet.write_text(col.row++, A, "Video Channels Summary:", col.f.section);
    constexpr std::array<std::pair<VideoSourceType, const char*>, 4> kTypes{
        {{VideoSourceType::SDI, "SDI Channels:"},
         {VideoSourceType::NDI, "NDI Channels:"},
         {VideoSourceType::ST2110, "ST 2110 Channels:"},
         {VideoSourceType::ST2022, "ST 2022 Channels:"}}};
    for (const auto& entry : kTypes) {
        const VideoSourceType type = entry.first;
        const char* label = entry.second;
        const bool any = std::any_of(doc.sdi_channels.begin(), doc.sdi_channels.end(),
                                     [type](const SdiChannel& c) { return c.source_type == type; });
        // A type with no channels gets no line, but the total line below is always written.
        if (!any) continue;
        col.pair(label, enabled_of_total(doc.sdi_channels, &type), std::nullopt);
    }
    col.pair("Total Video Channels:", enabled_of_total(doc.sdi_channels, nullptr), std::nullopt);
    if (doc.video_groups.empty()) return col.row;  // T + 1

    col.row += 1;
    col.sheet.write_text(col.row++, A, "Video Source Groups:", col.f.section);
    // `members[i]` is read in step with `video_groups[i]`.
    const std::vector<std::size_t> members = edit::group_member_counts(doc.video_groups, doc.sdi_channels);
    for (std::size_t i = 0; i < doc.video_groups.size(); ++i) {
        const VideoSourceGroup& g = doc.video_groups[i];
        const std::size_t n = members[i];
        const std::string text =
            g.description.empty() ? fmt::format("{} channels", n) : fmt::format("{} - {} channels", g.description, n);
        col.pair(g.name + ":", text, std::nullopt);
    }
    // A channel naming a deleted group counts in no line, ungrouped or not.
    const auto ungrouped = std::count_if(doc.sdi_channels.begin(), doc.sdi_channels.end(),
                                         [](const SdiChannel& c) { return !c.group_id; });
    // With every channel in a group, this returns the row after the last group line.
    if (ungrouped == 0) return col.row;
    col.pair("Ungrouped:", fmt::format("{} channels", ungrouped), std::nullopt);
    return col.row - 1;  // the "Ungrouped:" row itself
}

// Columns E and F from row `r`; returns V, the row after the block.
RowIndex write_validation(SheetContext& ctx, Worksheet& sheet, const Formats& f, RowIndex r) {
    const auto& issues = ctx.routing_issues;
    sheet.write_text(r, E, "Routing Validation:", f.section);
    sheet.write_text(r + 1, E, "Status:", f.label);
    // With no issues the block is two rows, heading and status, so the next row is r + 2.
    if (issues.empty()) {
        sheet.write_text(r + 1, F, "✓ No routing errors detected", f.good);
        return r + 2;
    }
    sheet.write_text(r + 1, F, "⚠ Routing issues detected", f.error);
    sheet.write_text(r + 2, E, "Issues Found:", f.label);
    // The count is written as a number with no format.
    sheet.write_number(r + 2, F, static_cast<double>(issues.size()));
    sheet.write_text(r + 3, E, "Details:", f.label);
    const std::size_t shown = std::min(issues.size(), kIssuesShown);
    // The first detail shares row r + 3 with the "Details:" label.
    for (std::size_t i = 0; i < shown; ++i) sheet.write_text(r + 3 + i, F, issues[i]);
    // With 3 issues, the details fill rows r + 3 to r + 5, and the return is r + 6.
    if (issues.size() <= kIssuesShown) return r + 3 + shown;
    const std::string more = fmt::format("... and {} more (see Detailed View sheet)", issues.size() - kIssuesShown);
    // With 8 issues, rows r + 3 to r + 7 hold five texts and row r + 8 reads "... and 3 more". The
    // return is r + 9.
    sheet.write_text(r + 3 + kIssuesShown, F, more);
    return r + 9;
}

}  // namespace

platform::Result<void> write_summary_sheet(SheetContext& ctx, Worksheet& sheet) {
    Workbook& book = ctx.book;
    // The six ids are made in the order of the Formats fields they fill.
    const Formats f{book.format(formats::section()),      book.format(formats::label()),
                    book.format(formats::value()),        book.format(formats::good_status()),
                    book.format(formats::error_status()), book.format(formats::warning_status())};
    const DocumentHeader& config = ctx.doc.config;

    for (auto [col, width] : {std::pair{A, 22.0}, {B, 30.0}, {2, 2.0}, {3, 2.0}, {E, 22.0}, {F, 30.0}})
        sheet.set_column_width(col, width);
    // Rows 0 and 1 each merge A to F, and rows 2 and 3 stay blank.
    sheet.merge_text(0, A, F, "Korvo | Tumlet", book.format(formats::summary_title()));
    sheet.merge_text(1, A, F, "Audio Routing Configuration Report", f.section);

    // The left column starts at row 4, the same row as the buzz-out heading on the right.
    Column left{sheet, f, 4};
    left.pair("Configuration Name:", config.name, f.value);
    // The author row appears only when an author is set, which shifts every later left-column row
    // down by one.
    if (!config.author.empty()) left.pair("Author:", config.author, f.value);
    left.pair("Report Generated:", ctx.generated, f.value);

    // The buzz-out block; only the status word of the analysis is used.
    const std::string word = analyze_buzz_out_status(ctx.doc, ctx.now).word;
    sheet.write_text(4, E, "Buzz Out Test Status:", f.section);
    sheet.write_text(5, E, "Status:", f.label);
    sheet.write_text(5, F, word, status_format(word, f));
    // Validation starts after one blank row below the buzz-out lines. That is row 7 with the
    // status only, 8 with the completer, and 9 with the completion time as well.
    RowIndex validation_row = 7;
    if (!config.buzz_out_completed_by.empty()) {
        sheet.write_text(6, E, "Completed By:", f.label);
        sheet.write_text(6, F, config.buzz_out_completed_by, f.value);
        validation_row = 8;
        // The time is shown only when a completer is set and the timestamp parses; otherwise the
        // line is left out.
        if (const auto at = platform::parse_rfc3339(config.buzz_out_completed_at)) {
            sheet.write_text(7, E, "Completed At:", f.label);
            sheet.write_text(7, F, platform::format_utc_minutes(*at), f.value);
            validation_row = 9;
        }
    }

    const RowIndex left_end = write_counts(ctx, left);
    const RowIndex right_end = write_validation(ctx, sheet, f, validation_row);
    // The footer goes two rows below the lower end of the two columns.
    write_sheet_footer(ctx, sheet, std::max(left_end, right_end));
    // Returns success, or the first refused write named by its cell.
    return sheet.status();
}

std::uint64_t summary_sheet_cells(const Document& doc) {
    // Every row is counted as six cells, though most rows fill fewer. With 3 groups the bound is
    // (27 + 3) × 6 = 180.
    return (kRowsBesideGroups + doc.video_groups.size()) * kColumns;
}

}  // namespace exports::xlsx

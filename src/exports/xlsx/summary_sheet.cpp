#include "exports/xlsx/summary_sheet.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "exports/buzz_out_status.hpp"
#include "exports/xlsx/cell_formats.hpp"
#include "exports/xlsx/sheet_frame.hpp"
#include "platform/core/utc_time.hpp"

namespace exports::xlsx {
namespace {

constexpr ColIndex A = 0, B = 1, E = 4, F = 5;
constexpr std::size_t kIssuesShown = 5;
// The rows of the sheet besides its group lines, at most: the left column's blocks (4 rows
// above them, 3 configuration, 8 sources, 7 video channels, 3 around the groups) and the 2
// footer rows. Columns E and F end higher.
constexpr std::uint64_t kRowsBesideGroups = 4 + 3 + 8 + 7 + 3 + 2;
constexpr std::uint64_t kColumns = F + 1;

struct Formats {
    FormatId section, label, value, good, error, warning;
};

// Columns A and B, one label and one value per row, moving down.
struct Column {
    Worksheet& sheet;
    const Formats& f;
    RowIndex row;

    platform::Result<void> pair(std::string_view label, std::string_view value, std::optional<FormatId> format) {
        if (auto r = sheet.write_text(row, A, label, f.label); !r) return r;
        if (auto r = sheet.write_text(row, B, value, format); !r) return r;
        ++row;
        return {};
    }
};

FormatId status_format(std::string_view word, const Formats& f) {
    if (word == kStatusCompleted) return f.good;
    if (word == kStatusErrors) return f.error;
    if (word == kStatusNoMadi) return f.value;
    return f.warning;
}

template <class Channel>
platform::Result<void> source_row(Column& col, const std::vector<Channel>& list, const char* label) {
    if (list.empty()) return {};
    const auto muted =
        static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const Channel& c) { return c.muted; }));
    return col.pair(label, fmt::format("{} active, {} muted", list.size() - muted, muted), std::nullopt);
}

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
platform::Result<RowIndex> write_counts(SheetContext& ctx, Column& col) {
    const Document& doc = ctx.doc;
    col.row += 1;
    if (auto r = col.sheet.write_text(col.row++, A, "Audio Sources Summary:", col.f.section); !r) return r.error();
    const SourceInventory& s = doc.sources;
    // In kind order; the first failed row ends the sheet.
    platform::Result<void> row;
    const bool sources_written = (row = source_row(col, s.madi_channels, "MADI Sources:")) &&
                                 (row = source_row(col, s.dante_channels, "Dante Sources:")) &&
                                 (row = source_row(col, s.waves_channels, "Waves Sources:")) &&
                                 (row = source_row(col, s.milan_channels, "Milan Sources:")) &&
                                 (row = source_row(col, s.aes_channels, "AES Sources:")) &&
                                 (row = source_row(col, s.embedded_channels, "Embedded Sources:"));
    if (!sources_written) return row.error();

    col.row += 1;
    if (auto r = col.sheet.write_text(col.row++, A, "Video Channels Summary:", col.f.section); !r) return r.error();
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
        if (!any) continue;
        if (auto r = col.pair(label, enabled_of_total(doc.sdi_channels, &type), std::nullopt); !r) return r.error();
    }
    if (auto r = col.pair("Total Video Channels:", enabled_of_total(doc.sdi_channels, nullptr), std::nullopt); !r)
        return r.error();
    if (doc.video_groups.empty()) return col.row;  // T + 1

    col.row += 1;
    if (auto r = col.sheet.write_text(col.row++, A, "Video Source Groups:", col.f.section); !r) return r.error();
    for (const VideoSourceGroup& g : doc.video_groups) {
        const auto n = std::count_if(doc.sdi_channels.begin(), doc.sdi_channels.end(),
                                     [&](const SdiChannel& c) { return c.group_id == g.id; });
        const std::string text =
            g.description.empty() ? fmt::format("{} channels", n) : fmt::format("{} - {} channels", g.description, n);
        if (auto r = col.pair(g.name + ":", text, std::nullopt); !r) return r.error();
    }
    // A channel naming a deleted group counts in no line, ungrouped or not.
    const auto ungrouped = std::count_if(doc.sdi_channels.begin(), doc.sdi_channels.end(),
                                         [](const SdiChannel& c) { return !c.group_id; });
    if (ungrouped == 0) return col.row;
    if (auto r = col.pair("Ungrouped:", fmt::format("{} channels", ungrouped), std::nullopt); !r) return r.error();
    return col.row - 1;  // the "Ungrouped:" row itself
}

// Columns E and F from row `r`; returns V, the row after the block.
platform::Result<RowIndex> write_validation(SheetContext& ctx, Worksheet& sheet, const Formats& f, RowIndex r) {
    const auto& issues = ctx.routing_issues;
    if (auto w = sheet.write_text(r, E, "Routing Validation:", f.section); !w) return w.error();
    if (auto w = sheet.write_text(r + 1, E, "Status:", f.label); !w) return w.error();
    if (issues.empty()) {
        if (auto w = sheet.write_text(r + 1, F, "✓ No routing errors detected", f.good); !w) return w.error();
        return r + 2;
    }
    if (auto w = sheet.write_text(r + 1, F, "⚠ Routing issues detected", f.error); !w) return w.error();
    if (auto w = sheet.write_text(r + 2, E, "Issues Found:", f.label); !w) return w.error();
    if (auto w = sheet.write_number(r + 2, F, static_cast<double>(issues.size())); !w) return w.error();
    if (auto w = sheet.write_text(r + 3, E, "Details:", f.label); !w) return w.error();
    const std::size_t shown = std::min(issues.size(), kIssuesShown);
    for (std::size_t i = 0; i < shown; ++i)
        if (auto w = sheet.write_text(r + 3 + i, F, issues[i]); !w) return w.error();
    if (issues.size() <= kIssuesShown) return r + 3 + shown;
    const std::string more = fmt::format("... and {} more (see Detailed View sheet)", issues.size() - kIssuesShown);
    if (auto w = sheet.write_text(r + 3 + kIssuesShown, F, more); !w) return w.error();
    return r + 9;
}

}  // namespace

platform::Result<void> write_summary_sheet(SheetContext& ctx, Worksheet& sheet) {
    Workbook& book = ctx.book;
    const Formats f{book.format(formats::section()),      book.format(formats::label()),
                    book.format(formats::value()),        book.format(formats::good_status()),
                    book.format(formats::error_status()), book.format(formats::warning_status())};
    const DocumentHeader& config = ctx.doc.config;

    for (auto [col, width] : {std::pair{A, 22.0}, {B, 30.0}, {2, 2.0}, {3, 2.0}, {E, 22.0}, {F, 30.0}})
        if (auto r = sheet.set_column_width(col, width); !r) return r;
    if (auto r = sheet.merge_text(0, A, F, "Korvo | Tumlet", book.format(formats::summary_title())); !r) return r;
    if (auto r = sheet.merge_text(1, A, F, "Audio Routing Configuration Report", f.section); !r) return r;

    Column left{sheet, f, 4};
    if (auto r = left.pair("Configuration Name:", config.name, f.value); !r) return r;
    if (!config.author.empty())
        if (auto r = left.pair("Author:", config.author, f.value); !r) return r;
    if (auto r = left.pair("Report Generated:", ctx.generated, f.value); !r) return r;

    // The buzz-out block; only the status word of the analysis is used.
    const std::string word = analyze_buzz_out_status(ctx.doc, ctx.now).word;
    if (auto r = sheet.write_text(4, E, "Buzz Out Test Status:", f.section); !r) return r;
    if (auto r = sheet.write_text(5, E, "Status:", f.label); !r) return r;
    if (auto r = sheet.write_text(5, F, word, status_format(word, f)); !r) return r;
    RowIndex validation_row = 7;
    if (!config.buzz_out_completed_by.empty()) {
        if (auto r = sheet.write_text(6, E, "Completed By:", f.label); !r) return r;
        if (auto r = sheet.write_text(6, F, config.buzz_out_completed_by, f.value); !r) return r;
        validation_row = 8;
        if (const auto at = platform::parse_rfc3339(config.buzz_out_completed_at)) {
            if (auto r = sheet.write_text(7, E, "Completed At:", f.label); !r) return r;
            if (auto r = sheet.write_text(7, F, platform::format_utc_minutes(*at), f.value); !r) return r;
            validation_row = 9;
        }
    }

    auto left_end = write_counts(ctx, left);
    if (!left_end) return left_end.error();
    auto right_end = write_validation(ctx, sheet, f, validation_row);
    if (!right_end) return right_end.error();
    return write_sheet_footer(ctx, sheet, std::max(left_end.value(), right_end.value()));
}

std::uint64_t summary_sheet_cells(const Document& doc) {
    return (kRowsBesideGroups + doc.video_groups.size()) * kColumns;
}

}  // namespace exports::xlsx

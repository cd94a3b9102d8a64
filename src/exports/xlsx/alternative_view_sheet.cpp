/*
 * Builds the "Alternative View" matrix and counts its cells ahead of time. The writer lays out one
 * section per group bucket: an optional merged banner, a heading row of Record Name, Video and CH1
 * to CHmax, then one row per channel. Each slot cell in a channel row falls into one of five
 * cases. The widest embedded audio count over all channels fixes the column count for every
 * section, so a channel with fewer slots pads its row with absent cells.
 * alternative_view_sheet_cells must follow the writer's branches row for row, because the workbook
 * size check relies on it before anything is built.
 */
#include "exports/xlsx/alternative_view_sheet.hpp"

#include <algorithm>
#include <string>

#include "exports/video_group_buckets.hpp"
#include "exports/video_group_index.hpp"
#include "exports/xlsx/cell_formats.hpp"
#include "exports/xlsx/sheet_frame.hpp"

namespace exports::xlsx {
namespace {

// The first section starts at this row, and so does the single message of an empty matrix.
constexpr RowIndex kFirstRow = 6;
// Columns 0 and 1 hold the name and the video type, so 0-based slot j lands in column j + 2.
constexpr ColIndex kFirstSlotCol = 2;
// Banner fill for the Ungrouped section and for a group that has no colour of its own.
constexpr Rgb kBannerBlue = 0xD9E2F3;

CellFormat thin(std::string name, HAlign align) {
    return CellFormat::named(std::move(name)).with_border(Border::Thin).with_align(align);
}

CellFormat matrix_heading() {
    return CellFormat::named("matrix heading")
        .with_bold()
        .with_fill(kHeadingBlue)
        .with_font(kWhite)
        .with_align(HAlign::Center)
        .with_border(Border::Medium);
}

// Made per colour in use, once per workbook.
CellFormat group_banner(Rgb fill) {
    return CellFormat::named("group banner").with_bold().with_size(11).with_fill(fill).with_border(Border::Medium);
}

CellFormat record_name() { return thin("record name", HAlign::Left).with_bold(); }
CellFormat video_type() { return thin("video type", HAlign::Center); }
CellFormat slot_text() { return thin("slot text", HAlign::Left).with_wrap(); }
CellFormat absent_slot() { return thin("absent slot", HAlign::Center).with_fill(0xF2F2F2).with_font(0x999999); }
CellFormat muted_slot() { return thin("muted slot", HAlign::Center).with_fill(0xFFE699).with_italic(); }

// Zero for a document without SDI channels and also when every channel's count is zero; both lead
// to the message-only sheet.
std::uint64_t largest_slot_count(const Document& doc) {
    std::uint64_t max = 0;
    for (const SdiChannel& channel : doc.sdi_channels) max = std::max(max, channel.embedded_audio_count);
    return max;
}

// A section's banner: for a key naming a group, and for the none key.
bool has_banner(const GroupKey& key, const VideoGroupIndex& groups) { return !key || groups.find(key); }

}  // namespace

platform::Result<void> write_alternative_view_sheet(SheetContext& ctx, Worksheet& sheet) {
    write_sheet_header(ctx, sheet);

    const std::uint64_t max = largest_slot_count(ctx.doc);
    if (max == 0) {
        sheet.write_text(kFirstRow, 0, "No embedded audio channels configured.");
        return sheet.status();
    }
    // The last slot column is max + 1. Refused before any width, merge or loop, and without
    // forming max + 1, which wraps for the largest count; the sheet ends here, as its loops
    // would run to max.
    if (max > kMaxCols - kFirstSlotCol) {
        sheet.set_column_width(kMaxCols, 18);
        return sheet.status();
    }
    // Example: a widest count of 16 gives slot columns 2 through 17, so last_col is 17, the right
    // edge of every banner merge.
    const ColIndex last_col = max + 1;

    sheet.set_column_width(0, 20);
    sheet.set_column_width(1, 8);
    for (ColIndex c = kFirstSlotCol; c <= last_col; ++c) sheet.set_column_width(c, 18);

    const FormatId name_format = ctx.book.format(record_name());
    const FormatId type_format = ctx.book.format(video_type());
    const FormatId heading = ctx.book.format(matrix_heading());
    const FormatId text_format = ctx.book.format(slot_text());
    const FormatId absent = ctx.book.format(absent_slot());
    const FormatId muted = ctx.book.format(muted_slot());
    std::vector<std::string> slot_headings;
    slot_headings.reserve(max);
    // Built once and reused by every section's heading row; slot_headings[j] is "CH" followed by j
    // + 1.
    for (std::uint64_t j = 1; j <= max; ++j) slot_headings.push_back("CH" + std::to_string(j));

    // Each bucket from video_channels_in_group_name_order carries one group key, and the index
    // resolves that key to its group.
    const VideoGroupIndex groups(ctx.doc.video_groups);
    RowIndex row = kFirstRow;
    for (const VideoGroupBucket& bucket : video_channels_in_group_name_order(ctx.doc.sdi_channels, groups)) {
        // A key naming no group has no banner.
        const VideoSourceGroup* group = groups.find(bucket.key);
        if (has_banner(bucket.key, groups)) {
            std::string banner = "═══ Ungrouped ═══";
            Rgb fill = kBannerBlue;
            // Without a group the key must be the none key, since has_banner rules out ids naming
            // no group, so the text stays "Ungrouped". A group's description follows a dash only
            // when it is not empty, and the group's colour replaces the default fill.
            if (group) {
                banner = group->description.empty() ? "═══ " + group->name + " ═══"
                                                    : "═══ " + group->name + " - " + group->description + " ═══";
                if (group->color) fill = to_rgb(*group->color);
            }
            // The merge spans columns 0 through last_col, so every section is as wide as the
            // widest channel in the whole document, not just its own.
            sheet.merge_text(row, 0, last_col, banner, ctx.book.format(group_banner(fill)));
            ++row;
        }
        // The heading row follows the banner, or opens the section when the key has no banner; row
        // moves on only before each channel row.
        sheet.write_text(row, 0, "Record Name", heading);
        sheet.write_text(row, 1, "Video", heading);
        for (std::uint64_t j = 0; j < max; ++j) sheet.write_text(row, kFirstSlotCol + j, slot_headings[j], heading);

        for (const SdiChannel* channel : bucket.channels) {
            ++row;
            sheet.write_text(row, 0, channel->name, name_format);
            sheet.write_text(row, 1, display_name(channel->source_type), type_format);
            // Cases are tried in order. Past the channel's own count the cell is "-", and past the
            // stored assignments it is blank. A muted slot says "Muted" even when it holds a
            // source. An empty slot is blank, and otherwise the cell shows the label and
            // description on two lines. Example: with max 4, a count of 2 and three assignments,
            // CH1 and CH2 come from assignments 0 and 1, while CH3 and CH4 are "-" and assignment
            // 2 is not shown.
            for (std::uint64_t j = 0; j < max; ++j) {
                const ColIndex col = kFirstSlotCol + j;
                if (j >= channel->embedded_audio_count) {
                    sheet.write_text(row, col, "-", absent);
                } else if (j >= channel->assignments.size()) {
                    sheet.write_text(row, col, "", text_format);
                } else if (const SdiAssignment& slot = channel->assignments[j]; slot.muted) {
                    sheet.write_text(row, col, "Muted", muted);
                } else if (!slot.assigned) {
                    sheet.write_text(row, col, "", text_format);
                } else {
                    sheet.write_text(row, col, slot.assigned->label() + "\n" + slot.assigned->description(),
                                     text_format);
                }
            }
        }
        // row still points at the last row written, so adding two leaves one blank row between
        // sections.
        row += 2;
    }
    write_sheet_footer(ctx, sheet, row);
    return sheet.status();
}

// Follows the writer's three outcomes: the message sheet adds one cell, the refused sheet adds
// none, and the full matrix counts every section row at full width.
std::uint64_t alternative_view_sheet_cells(const Document& doc) {
    const std::uint64_t max = largest_slot_count(doc);
    if (max == 0) return kHeaderCells + 1;
    // Refused at its first column width, before the matrix.
    if (max > kMaxCols - kFirstSlotCol) return kHeaderCells;
    // Every row of a section spans the whole matrix: the banner (merged), the headings, the channels.
    const VideoGroupIndex groups(doc.video_groups);
    std::uint64_t rows = 0;
    // Example: a banner, the heading row and 5 channels make 7 rows; with max 16 each row is 18
    // cells wide, giving 126 cells.
    for (const VideoGroupBucket& bucket : gather_video_channels_by_group(doc.sdi_channels))
        rows += (has_banner(bucket.key, groups) ? 1 : 0) + 1 + bucket.channels.size();
    return kHeaderCells + rows * (kFirstSlotCol + max) + kFooterCells;
}

}  // namespace exports::xlsx

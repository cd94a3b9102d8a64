/*
 * Writes the "Grouped View", where each SDI channel becomes a three-column block with a coloured
 * title, a heading row and one row per slot. Blocks fill bands of up to three across columns A, E
 * and I. The main loop tracks the position within the band, the band's row and the lowest row
 * reached so far. It opens a new band when three blocks are full or when the group id differs from
 * the previous channel's. The legend of kinds is written at the top right afterwards, and
 * grouped_view_sheet_cells counts the same cells.
 */
#include "exports/xlsx/grouped_view_sheet.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "exports/video_group_index.hpp"
#include "exports/xlsx/cell_formats.hpp"
#include "exports/xlsx/sheet_frame.hpp"

namespace exports::xlsx {
namespace {

constexpr ColIndex kLegendCol = 12;  // M; N beside it
// With a stride of four, blocks start at columns 0, 4 and 8 and end by column 10, which keeps them
// clear of the legend at column 12.
constexpr std::size_t kBlocksPerBand = 3;
constexpr ColIndex kBlockStride = 4;

struct Legend {
    const char* abbreviation;
    AudioSource::Kind kind;
};
// Each abbreviation cell wears its own kind's fill, so the legend doubles as a colour key.
constexpr std::array<Legend, 6> kLegend{{{"M", AudioSource::Kind::Madi},
                                         {"D", AudioSource::Kind::Dante},
                                         {"W", AudioSource::Kind::Waves},
                                         {"Mi", AudioSource::Kind::Milan},
                                         {"A", AudioSource::Kind::Aes},
                                         {"E", AudioSource::Kind::Embedded}}};

// Column L keeps the default width.
constexpr std::array<std::pair<ColIndex, double>, 13> kWidths{{{0, 12},
                                                               {1, 25},
                                                               {2, 12},
                                                               {3, 2},
                                                               {4, 12},
                                                               {5, 25},
                                                               {6, 12},
                                                               {7, 2},
                                                               {8, 12},
                                                               {9, 25},
                                                               {10, 12},
                                                               {12, 5},
                                                               {13, 15}}};

// Made per colour in use, once per workbook.
CellFormat channel_heading(Rgb fill) {
    return CellFormat::named("channel heading")
        .with_bold()
        .with_size(12)
        .with_fill(fill)
        .with_font(kWhite)
        .with_align(HAlign::Center)
        .with_border(Border::Medium);
}

CellFormat column_heading() {
    return CellFormat::named("column heading").with_bold().with_fill(0xD9D9D9).with_border(Border::Thin);
}

CellFormat legend_heading() {
    return CellFormat::named("legend heading").with_bold().with_size(11).with_border(Border::Thin);
}

struct BlockWriter {
    SheetContext& ctx;
    Worksheet& sheet;
    const VideoGroupIndex& groups;
    FormatId column_heading, bordered;
    const KindFills& fills;

    // Writes the block at (row, c); returns its last row.
    RowIndex write(const SdiChannel& channel, RowIndex row, ColIndex c) {
        const VideoSourceGroup* group = groups.find(channel.group_id);
        // Example: a channel named Cam 1 at location Stage in group Main gets a title ending in "
        // - Cam 1 - Stage [Main]". The fill is the group's colour when it has one, and the heading
        // blue otherwise.
        std::string title = display_name(channel.source_type) + " - " + channel.name;
        if (!channel.location.empty()) title += " - " + channel.location;
        if (group) title += " [" + group->name + "]";
        const Rgb fill = group && group->color ? to_rgb(*group->color) : kHeadingBlue;
        sheet.merge_text(row, c, c + 2, title, ctx.book.format(channel_heading(fill)));

        const char* headings[] = {"Assignment", "Description", "Audio"};
        for (ColIndex i = 0; i < 3; ++i) sheet.write_text(row + 1, c + i, headings[i], column_heading);

        // Slot lines start under the heading row, and a channel with no slots gets one
        // "Unassigned" line so every block has at least one.
        RowIndex at = row + 2;
        auto line = [&](std::string_view a, std::string_view b, FormatId b_format, std::string_view d) {
            sheet.write_text(at, c, a, bordered);
            sheet.write_text(at, c + 1, b, b_format);
            sheet.write_text(at, c + 2, d, bordered);
            ++at;
        };
        if (channel.assignments.empty()) line("Unassigned", "-", bordered, "-");
        for (const SdiAssignment& slot : channel.assignments) {
            // A slot holding a source shows it, muted or not.
            if (slot.assigned)
                line(slot.name, slot.assigned->description(), fills[slot.assigned->kind()], slot.assigned->label());
            else
                line(slot.name, slot.muted ? "Muted" : "Unassigned", bordered, "-");
        }
        return at - 1;
    }
};

}  // namespace

platform::Result<void> write_grouped_view_sheet(SheetContext& ctx, Worksheet& sheet) {
    const RowIndex top = write_sheet_header(ctx, sheet);
    const KindFills fills(ctx.book);
    const FormatId bordered = ctx.book.format(formats::bordered());
    const VideoGroupIndex groups(ctx.doc.video_groups);
    BlockWriter blocks{ctx, sheet, groups, ctx.book.format(column_heading()), bordered, fills};

    // A run is a stretch of adjacent channels with one group key; each run starts a band.
    std::size_t k = 0;
    RowIndex row = top, next = top;
    // Points into the previous channel's group_id; it is null only before the first channel, so
    // the first block never counts as a change of run.
    const std::optional<platform::Uuid>* prev = nullptr;
    for (const SdiChannel& channel : ctx.doc.sdi_channels) {
        // A new run restarts at the first block position on a fresh band; within one run, every
        // fourth block opens the next band.
        if (prev && channel.group_id != *prev) {
            k = 0;
            row = next;
        } else if (k > 0 && k % kBlocksPerBand == 0) {
            row = next;
        }
        const RowIndex last = blocks.write(channel, row, (k % kBlocksPerBand) * kBlockStride);
        // next is the lowest last row of any block so far plus three, which leaves two blank rows
        // before the next band. Taking the maximum lets the tallest block in a band decide where
        // the following band starts. Example: blocks ending at rows 8, 12 and 9 set next to 15.
        next = std::max(next, last + 3);
        ++k;
        prev = &channel.group_id;
    }

    // The legend starts at the top row and takes seven rows, whatever the blocks' layout.
    sheet.write_text(top, kLegendCol, "Audio Type Legend:", ctx.book.format(legend_heading()));
    RowIndex at = top + 1;
    for (const Legend& entry : kLegend) {
        sheet.write_text(at, kLegendCol, entry.abbreviation, fills[entry.kind]);
        sheet.write_text(at, kLegendCol + 1, "= " + kind_name_of(entry.kind), bordered);
        ++at;
    }

    for (const auto& [col, width] : kWidths) sheet.set_column_width(col, width);
    // The footer goes at next, below the lowest band; with no channels next is still top.
    write_sheet_footer(ctx, sheet, next);
    return sheet.status();
}

std::uint64_t grouped_view_sheet_cells(const Document& doc) {
    // A channel block is three columns wide: its title (merged), its headings, one row per slot.
    std::uint64_t cells = kHeaderCells + 1 + 2 * kLegend.size() + kFooterCells;
    // Example: a channel with four slots counts 3 × (2 + 4) = 18 cells, and one with none counts
    // 9.
    for (const SdiChannel& channel : doc.sdi_channels)
        cells += 3 * (2 + std::max<std::uint64_t>(1, channel.assignments.size()));
    return cells;
}

}  // namespace exports::xlsx

/*
 * Writes the "Detailed View" table: a heading row of twelve columns, then one row per assignment
 * of each SDI channel in document order, or a single placeholder row for a channel with none.
 * Channel-wide values such as the type, the enabled mark, the group and the location are worked
 * out once per channel and shared by all its rows through write_row. write_row writes the cells in
 * a fixed order and then moves the shared row on. Widths and the freeze are applied after the
 * rows, and detailed_view_sheet_cells counts twelve cells per row.
 */
#include "exports/xlsx/detailed_view_sheet.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "exports/video_group_index.hpp"
#include "exports/xlsx/cell_formats.hpp"
#include "exports/xlsx/sheet_frame.hpp"

namespace exports::xlsx {
namespace {

// Headings go on this row; data starts one row below it, where the panes freeze.
constexpr RowIndex kHeadingRow = 4;
// ✅ marks the live state (channel enabled, slot not muted), ❌ the switched-off one.
constexpr std::string_view kOn = "✅", kOff = "❌", kNone = "-";

struct Column {
    const char* heading;
    double width;
};
// A column's position in this array is its column index, used both for the headings and for the
// widths. "Type" appears twice, once for the video type and once for the audio kind.
constexpr std::array<Column, 12> kColumns{{{"Type", 10},
                                           {"Name", 20},
                                           {"Ch", 5},
                                           {"Enabled", 8},
                                           {"Assignment Name", 15},
                                           {"Audio Source", 25},
                                           {"Audio Label", 15},
                                           {"Type", 10},
                                           {"Muted", 8},
                                           {"Group", 15},
                                           {"Location", 20},
                                           {"Notes", 20}}};

CellFormat detail_heading() {
    return CellFormat::named("detail heading")
        .with_bold()
        .with_fill(kHeadingBlue)
        .with_font(kWhite)
        .with_align(HAlign::Center)
        .with_border(Border::Thin);
}

}  // namespace

platform::Result<void> write_detailed_view_sheet(SheetContext& ctx, Worksheet& sheet) {
    write_sheet_header(ctx, sheet);
    const FormatId heading = ctx.book.format(detail_heading());
    const FormatId bordered = ctx.book.format(formats::bordered());
    const KindFills fills(ctx.book);
    const VideoGroupIndex groups(ctx.doc.video_groups);

    for (std::size_t c = 0; c < kColumns.size(); ++c) sheet.write_text(kHeadingRow, c, kColumns[c].heading, heading);

    RowIndex row = kHeadingRow + 1;
    // Captures row by reference, so each call writes to whichever row write_row is on at that
    // moment.
    auto text = [&](ColIndex col, std::string_view value, FormatId format) {
        sheet.write_text(row, col, value, format);
    };
    for (const SdiChannel& channel : ctx.doc.sdi_channels) {
        const std::string_view type = display_name(channel.source_type);
        const std::string_view enabled = channel.enabled ? kOn : kOff;
        const VideoSourceGroup* group = groups.find(channel.group_id);
        // A group id naming no group shows "-", just like a channel with no id.
        const std::string_view group_text = group ? std::string_view(group->name) : kNone;
        const std::string_view location = channel.location.empty() ? kNone : std::string_view(channel.location);

        // A..E, the slot's F..I and L, then J and K: this order decides which error is the first.
        auto write_row = [&](auto&& number, std::string_view slot_name, auto&& rest) {
            text(0, type, bordered);
            text(1, channel.name, bordered);
            number();
            text(3, enabled, bordered);
            text(4, slot_name, bordered);
            rest();
            text(9, group_text, bordered);
            text(10, location, bordered);
            ++row;
        };

        // A channel without slots still gets one row so it appears in the table; its column C
        // shows "-" instead of a number.
        if (channel.assignments.empty()) {
            write_row([&] { text(2, kNone, bordered); }, "Unassigned",
                      [&] {
                          for (ColIndex c : {5, 6, 7, 8, 11}) text(c, kNone, bordered);
                      });
            continue;
        }
        // Slot numbers count from 1 in assignment order, whatever the slots are named.
        std::uint64_t k = 0;
        for (const SdiAssignment& slot : channel.assignments) {
            ++k;
            auto number = [&] { sheet.write_number(row, 2, static_cast<double>(k), bordered); };
            auto rest = [&] {
                if (const auto& source = slot.assigned) {
                    // Only the three source cells take the kind fill. The mute cell shows the tick
                    // for an unmuted slot and the cross for a muted one.
                    const FormatId fill = fills[source->kind()];
                    text(5, source->description(), fill);
                    text(6, source->label(), fill);
                    text(7, source->kind_name(), fill);
                    text(8, slot.muted ? kOff : kOn, bordered);
                    text(11, slot.notes, bordered);
                    return;
                }
                // A slot without a source shows no notes, even when it has some.
                text(5, slot.muted ? "Muted" : "Unassigned", bordered);
                for (ColIndex c : {6, 7, 8, 11}) text(c, kNone, bordered);
            };
            write_row(number, slot.name, rest);
        }
    }

    // The widths come from the same table as the headings.
    for (std::size_t c = 0; c < kColumns.size(); ++c) sheet.set_column_width(c, kColumns[c].width);
    sheet.freeze_panes(kHeadingRow + 1, 0);
    write_sheet_footer(ctx, sheet, row);
    return sheet.status();
}

std::uint64_t detailed_view_sheet_cells(const Document& doc) {
    // The headings, then one full row per slot, or one for a channel without slots.
    std::uint64_t rows = 1;
    // Example: channels with 3, 0 and 2 slots give 1 + 3 + 1 + 2 = 7 rows, which is 84 cells.
    for (const SdiChannel& channel : doc.sdi_channels) rows += std::max<std::uint64_t>(1, channel.assignments.size());
    return kHeaderCells + rows * kColumns.size() + kFooterCells;
}

}  // namespace exports::xlsx

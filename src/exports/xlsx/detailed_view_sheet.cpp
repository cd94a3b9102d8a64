#include "exports/xlsx/detailed_view_sheet.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "exports/video_group_index.hpp"
#include "exports/xlsx/cell_formats.hpp"
#include "exports/xlsx/sheet_frame.hpp"

namespace exports::xlsx {
namespace {

constexpr RowIndex kHeadingRow = 4;
// ✅ marks the live state (channel enabled, slot not muted), ❌ the switched-off one.
constexpr std::string_view kOn = "✅", kOff = "❌", kNone = "-";

struct Column {
    const char* heading;
    double width;
};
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
    if (auto top = write_sheet_header(ctx, sheet); !top) return top.error();
    const FormatId heading = ctx.book.format(detail_heading());
    const FormatId bordered = ctx.book.format(formats::bordered());
    const KindFills fills(ctx.book);
    const VideoGroupIndex groups(ctx.doc.video_groups);

    for (std::size_t c = 0; c < kColumns.size(); ++c)
        if (auto r = sheet.write_text(kHeadingRow, c, kColumns[c].heading, heading); !r) return r;

    RowIndex row = kHeadingRow + 1;
    auto text = [&](ColIndex col, std::string_view value, FormatId format) {
        return sheet.write_text(row, col, value, format);
    };
    for (const SdiChannel& channel : ctx.doc.sdi_channels) {
        const std::string_view type = display_name(channel.source_type);
        const std::string_view enabled = channel.enabled ? kOn : kOff;
        const VideoSourceGroup* group = groups.find(channel.group_id);
        const std::string_view group_text = group ? std::string_view(group->name) : kNone;
        const std::string_view location = channel.location.empty() ? kNone : std::string_view(channel.location);

        // A..E, then F..L; the first error ends the sheet.
        auto write_row = [&](auto&& number, std::string_view slot_name, auto&& rest) -> platform::Result<void> {
            if (auto r = text(0, type, bordered); !r) return r;
            if (auto r = text(1, channel.name, bordered); !r) return r;
            if (auto r = number(); !r) return r;
            if (auto r = text(3, enabled, bordered); !r) return r;
            if (auto r = text(4, slot_name, bordered); !r) return r;
            if (auto r = rest(); !r) return r;
            if (auto r = text(9, group_text, bordered); !r) return r;
            if (auto r = text(10, location, bordered); !r) return r;
            ++row;
            return {};
        };

        if (channel.assignments.empty()) {
            auto r = write_row([&] { return text(2, kNone, bordered); }, "Unassigned",
                               [&]() -> platform::Result<void> {
                                   for (ColIndex c : {5, 6, 7, 8, 11})
                                       if (auto w = text(c, kNone, bordered); !w) return w;
                                   return {};
                               });
            if (!r) return r;
            continue;
        }
        std::uint64_t k = 0;
        for (const SdiAssignment& slot : channel.assignments) {
            ++k;
            auto number = [&] { return sheet.write_number(row, 2, static_cast<double>(k), bordered); };
            auto rest = [&]() -> platform::Result<void> {
                if (const auto& source = slot.assigned) {
                    const FormatId fill = fills[source->kind()];
                    if (auto r = text(5, source->description(), fill); !r) return r;
                    if (auto r = text(6, source->label(), fill); !r) return r;
                    if (auto r = text(7, source->kind_name(), fill); !r) return r;
                    if (auto r = text(8, slot.muted ? kOff : kOn, bordered); !r) return r;
                    return text(11, slot.notes, bordered);
                }
                // A slot without a source shows no notes, even when it has some.
                if (auto r = text(5, slot.muted ? "Muted" : "Unassigned", bordered); !r) return r;
                for (ColIndex c : {6, 7, 8, 11})
                    if (auto r = text(c, kNone, bordered); !r) return r;
                return {};
            };
            if (auto r = write_row(number, slot.name, rest); !r) return r;
        }
    }

    for (std::size_t c = 0; c < kColumns.size(); ++c)
        if (auto r = sheet.set_column_width(c, kColumns[c].width); !r) return r;
    if (auto r = sheet.freeze_panes(kHeadingRow + 1, 0); !r) return r;
    return write_sheet_footer(ctx, sheet, row);
}

std::uint64_t detailed_view_sheet_cells(const Document& doc) {
    // The headings, then one full row per slot, or one for a channel without slots.
    std::uint64_t rows = 1;
    for (const SdiChannel& channel : doc.sdi_channels) rows += std::max<std::uint64_t>(1, channel.assignments.size());
    return kHeaderCells + rows * kColumns.size() + kFooterCells;
}

}  // namespace exports::xlsx

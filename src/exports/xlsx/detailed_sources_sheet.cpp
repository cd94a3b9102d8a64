/*
 * Writes the "Detailed Sources" sheet. Each kind's channels are grouped by a per-kind key and laid
 * out as blocks from left to right in one band, starting at the row the title block returns. Band
 * carries the running column and the tallest block, so the six blocks() calls share one Band and
 * run in a fixed order. detailed_sources_sheet_cells counts the same cells from the document
 * alone.
 */
#include "exports/xlsx/detailed_sources_sheet.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "exports/xlsx/cell_formats.hpp"
#include "exports/xlsx/sheet_frame.hpp"

namespace exports::xlsx {
namespace {

// The footer stays at least this far below the title block, whatever the blocks hold.
constexpr RowIndex kFooterMinRows = 50;

// The key that picks a channel's block: the major number for four kinds, the pair for AES and the
// group for embedded channels.
std::uint32_t block_key(const MadiChannel& c) { return c.major; }
std::uint32_t block_key(const DanteChannel& c) { return c.major; }
std::uint32_t block_key(const WavesChannel& c) { return c.major; }
std::uint32_t block_key(const MilanChannel& c) { return c.major; }
std::uint32_t block_key(const AesChannel& c) { return c.pair; }
std::uint32_t block_key(const EmbeddedChannel& c) { return c.group; }

// The padded form without a kind prefix; a sequential MADI channel keeps its trailing blank.
std::string number_text(const MadiChannel& c) { return fmt::format("{}.{:02} {}", c.major, c.minor, c.side); }
// Example: major 2 and index 7 give "2.07"; the second number is zero padded to two digits except
// for embedded channels, where group 1 and index 3 give "1.3".
std::string number_text(const DanteChannel& c) { return fmt::format("{}.{:02}", c.major, c.index); }
std::string number_text(const WavesChannel& c) { return fmt::format("{}.{:02}", c.major, c.index); }
std::string number_text(const MilanChannel& c) { return fmt::format("{}.{:02}", c.major, c.index); }
// Every AES channel reads as major 1 with its pair padded, so pair 4 gives "1.04" followed by the
// side.
std::string number_text(const AesChannel& c) { return fmt::format("1.{:02} {}", c.pair, c.side); }
std::string number_text(const EmbeddedChannel& c) { return fmt::format("{}.{}", c.group, c.index); }

// Running layout state: col is where the next block starts, and longest is the most channels in
// any block so far, which places the footer.
struct Band {
    Worksheet& sheet;
    RowIndex top;
    FormatId heading, centred;
    const KindFills& fills;
    ColIndex col = 0;
    std::size_t longest = 0;

    template <class Channel>
    void blocks(const std::vector<Channel>& list, const char* word, AudioSource::Kind kind) {
        // Keys ascending; document order inside a key.
        std::map<std::uint32_t, std::vector<const Channel*>> groups;
        for (const Channel& c : list) groups[block_key(c)].push_back(&c);
        // Each key gets a heading merged over two columns with its channels below it from top + 1,
        // plus a narrow third column as a gap before the next block.
        for (const auto& [key, channels] : groups) {
            sheet.merge_text(top, col, col + 1, fmt::format("{} {}", word, key), heading);
            RowIndex row = top + 1;
            for (const Channel* c : channels) {
                sheet.write_text(row, col, c->description, fills[kind]);
                sheet.write_text(row, col + 1, number_text(*c), centred);
                ++row;
            }
            for (auto [offset, width] : {std::pair{0, 25.0}, {1, 10.0}, {2, 2.0}})
                sheet.set_column_width(col + offset, width);
            // Counts channel rows only; the heading row is not included.
            longest = std::max(longest, channels.size());
            col += 3;
        }
    }
};

// A block is two columns: its heading (merged), then one row per channel.
template <class Channel>
std::uint64_t block_cells(const std::vector<Channel>& list) {
    std::set<std::uint32_t> keys;
    for (const Channel& c : list) keys.insert(block_key(c));
    // Example: five channels under two keys give 2 × (2 + 5) = 14 cells, each merged heading
    // counting as two.
    return 2 * (keys.size() + list.size());
}

CellFormat block_heading() {
    return CellFormat::named("block heading")
        .with_bold()
        .with_size(11)
        .with_font(kWhite)
        .with_fill(kHeadingBlue)
        .with_border(Border::Medium)
        .with_align(HAlign::Center);
}

CellFormat centred_cell() {
    return CellFormat::named("centred cell").with_border(Border::Thin).with_align(HAlign::Center);
}

}  // namespace

platform::Result<void> write_detailed_sources_sheet(SheetContext& ctx, Worksheet& sheet) {
    const RowIndex top = write_sheet_header(ctx, sheet);
    const KindFills fills(ctx.book);
    Band band{sheet, top, ctx.book.format(block_heading()), ctx.book.format(centred_cell()), fills};
    const SourceInventory& s = ctx.doc.sources;
    using K = AudioSource::Kind;
    band.blocks(s.madi_channels, "Madi", K::Madi);
    band.blocks(s.dante_channels, "Dante", K::Dante);
    band.blocks(s.waves_channels, "Waves", K::Waves);
    band.blocks(s.milan_channels, "Milan", K::Milan);
    band.blocks(s.aes_channels, "AES", K::Aes);
    band.blocks(s.embedded_channels, "Embedded", K::Embedded);
    // Example: if the tallest block holds 64 channels the footer row is top + 64, while with 12 it
    // stays at top + 50.
    write_sheet_footer(ctx, sheet, band.top + std::max<RowIndex>(kFooterMinRows, band.longest));
    return sheet.status();
}

std::uint64_t detailed_sources_sheet_cells(const Document& doc) {
    const SourceInventory& s = doc.sources;
    return kHeaderCells + block_cells(s.madi_channels) + block_cells(s.dante_channels) + block_cells(s.waves_channels) +
           block_cells(s.milan_channels) + block_cells(s.aes_channels) + block_cells(s.embedded_channels) +
           kFooterCells;
}

}  // namespace exports::xlsx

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

std::uint32_t block_key(const MadiChannel& c) { return c.major; }
std::uint32_t block_key(const DanteChannel& c) { return c.major; }
std::uint32_t block_key(const WavesChannel& c) { return c.major; }
std::uint32_t block_key(const MilanChannel& c) { return c.major; }
std::uint32_t block_key(const AesChannel& c) { return c.pair; }
std::uint32_t block_key(const EmbeddedChannel& c) { return c.group; }

// The padded form without a kind prefix; a sequential MADI channel keeps its trailing blank.
std::string number_text(const MadiChannel& c) { return fmt::format("{}.{:02} {}", c.major, c.minor, c.side); }
std::string number_text(const DanteChannel& c) { return fmt::format("{}.{:02}", c.major, c.index); }
std::string number_text(const WavesChannel& c) { return fmt::format("{}.{:02}", c.major, c.index); }
std::string number_text(const MilanChannel& c) { return fmt::format("{}.{:02}", c.major, c.index); }
std::string number_text(const AesChannel& c) { return fmt::format("1.{:02} {}", c.pair, c.side); }
std::string number_text(const EmbeddedChannel& c) { return fmt::format("{}.{}", c.group, c.index); }

struct Band {
    Worksheet& sheet;
    RowIndex top;
    FormatId heading, centred;
    const KindFills& fills;
    ColIndex col = 0;
    std::size_t longest = 0;

    template <class Channel>
    platform::Result<void> blocks(const std::vector<Channel>& list, const char* word, AudioSource::Kind kind) {
        // Keys ascending; document order inside a key.
        std::map<std::uint32_t, std::vector<const Channel*>> groups;
        for (const Channel& c : list) groups[block_key(c)].push_back(&c);
        for (const auto& [key, channels] : groups) {
            if (auto r = sheet.merge_text(top, col, col + 1, fmt::format("{} {}", word, key), heading); !r) return r;
            RowIndex row = top + 1;
            for (const Channel* c : channels) {
                if (auto r = sheet.write_text(row, col, c->description, fills[kind]); !r) return r;
                if (auto r = sheet.write_text(row, col + 1, number_text(*c), centred); !r) return r;
                ++row;
            }
            for (auto [offset, width] : {std::pair{0, 25.0}, {1, 10.0}, {2, 2.0}})
                if (auto r = sheet.set_column_width(col + offset, width); !r) return r;
            longest = std::max(longest, channels.size());
            col += 3;
        }
        return {};
    }
};

// A block is two columns: its heading (merged), then one row per channel.
template <class Channel>
std::uint64_t block_cells(const std::vector<Channel>& list) {
    std::set<std::uint32_t> keys;
    for (const Channel& c : list) keys.insert(block_key(c));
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
    auto top = write_sheet_header(ctx, sheet);
    if (!top) return top.error();
    const KindFills fills(ctx.book);
    Band band{sheet, top.value(), ctx.book.format(block_heading()), ctx.book.format(centred_cell()), fills};
    const SourceInventory& s = ctx.doc.sources;
    using K = AudioSource::Kind;
    if (auto r = band.blocks(s.madi_channels, "Madi", K::Madi); !r) return r;
    if (auto r = band.blocks(s.dante_channels, "Dante", K::Dante); !r) return r;
    if (auto r = band.blocks(s.waves_channels, "Waves", K::Waves); !r) return r;
    if (auto r = band.blocks(s.milan_channels, "Milan", K::Milan); !r) return r;
    if (auto r = band.blocks(s.aes_channels, "AES", K::Aes); !r) return r;
    if (auto r = band.blocks(s.embedded_channels, "Embedded", K::Embedded); !r) return r;
    return write_sheet_footer(ctx, sheet, band.top + std::max<RowIndex>(kFooterMinRows, band.longest));
}

std::uint64_t detailed_sources_sheet_cells(const Document& doc) {
    const SourceInventory& s = doc.sources;
    return kHeaderCells + block_cells(s.madi_channels) + block_cells(s.dante_channels) +
           block_cells(s.waves_channels) + block_cells(s.milan_channels) + block_cells(s.aes_channels) +
           block_cells(s.embedded_channels) + kFooterCells;
}

}  // namespace exports::xlsx

/*
 * Provides the helpers behind the sheet tests. build runs one sheet writer against a fresh
 * workbook with a fixed clock and timestamp text, and Built reads cells back from that workbook's
 * first sheet. The other functions assemble document pieces with defaults.
 */
#include "xlsx_sheet_fixture.hpp"

#include <fmt/format.h>

namespace xlsx_fixture {

std::string Built::text(RowIndex r, ColIndex c) const {
    const Cell* cell = sheet().cell_at(r, c);
    if (!cell) return "<none>";
    // Number cells go through fmt's default formatting, and all other cells return their stored
    // text.
    return cell->kind == CellKind::Number ? fmt::format("{}", cell->number) : cell->text;
}

std::string_view Built::format(RowIndex r, ColIndex c) const {
    const Cell* cell = sheet().cell_at(r, c);
    return cell ? book.format_name(*cell) : "<none>";
}

// Scans in cells() order and returns the first match; number cells never match.
long long Built::row_of(ColIndex c, std::string_view text) const {
    for (const Cell& cell : sheet().cells())
        if (cell.col == c && cell.kind != CellKind::Number && cell.text == text)
            return static_cast<long long>(cell.row);
    return -1;
}

Built build(SheetBuilder builder, const Document& doc, const std::vector<std::string>& issues, std::string sheet_name) {
    Built b;
    // A fixed time point and its preformatted text keep generated dates the same on every run.
    SheetContext ctx{doc, b.book, kNow, "2026-03-14 09:26 UTC", issues};
    // The result kept here is the writer's return value; the sheet's own status is not consulted.
    b.result = builder(ctx, b.book.add_worksheet(std::move(sheet_name)));
    return b;
}

MadiChannel madi(std::uint32_t major, std::uint32_t minor, std::string side, std::string description, bool muted) {
    return MadiChannel{major, minor, std::move(side), muted, std::move(description)};
}

SdiAssignment slot(std::string name, std::optional<AudioSource> source, bool muted, std::string notes) {
    SdiAssignment s;
    s.name = std::move(name);
    s.assigned = std::move(source);
    s.muted = muted;
    s.notes = std::move(notes);
    return s;
}

SdiChannel video(std::string name, std::vector<SdiAssignment> slots, std::optional<platform::Uuid> group,
                 VideoSourceType type, std::string location, bool enabled) {
    SdiChannel ch;
    ch.name = std::move(name);
    // The embedded audio count always equals the number of slots given.
    ch.embedded_audio_count = slots.size();
    ch.assignments = std::move(slots);
    ch.group_id = group;
    ch.source_type = type;
    ch.location = std::move(location);
    ch.enabled = enabled;
    return ch;
}

VideoSourceGroup group(std::uint8_t id_byte, std::string name, std::string description, std::optional<RgbColor> color) {
    VideoSourceGroup g;
    // Every byte of the id is the same, so distinct id_byte values give distinct groups.
    g.id.bytes.fill(id_byte);
    g.name = std::move(name);
    g.description = std::move(description);
    g.color = color;
    return g;
}

}  // namespace xlsx_fixture

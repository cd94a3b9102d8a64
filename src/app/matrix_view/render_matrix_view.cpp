/*
 * Draws the matrix view as a fixed corner, a top strip of channel and slot headings, a left strip
 * of source headings, and a body child window that scrolls both ways. render_matrix_view refreshes
 * the cache, builds the column layout from each channel's slot count and splits the free region
 * into those four rectangles. It draws the body first, because the body's scroll offset and hover
 * decide where the strips place their headings and highlights. Only visible rows and columns are
 * painted, and only the hovered cell becomes an ImGui item; a click on it changes that slot and
 * marks the document changed.
 */
#include "app/matrix_view/render_matrix_view.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app.hpp"
#include "app/matrix_view/cell_colour.hpp"
#include "edit/matrix_cells.hpp"
#include "edit/matrix_labels.hpp"
#include "edit/matrix_layout.hpp"
#include "edit/matrix_view_cache.hpp"
#include "imgui.h"
#include "imgui_internal.h"
#include "platform/gui/fonts.hpp"
#include "widgets/widgets.hpp"

namespace app::matrix_view {

using edit::apply_matrix_click;
using edit::build_columns;
using edit::cell_state;
using edit::CellState;
using edit::channel_label;
using edit::channel_label_bytes;
using edit::ChannelLabel;
using edit::ChannelSpan;
using edit::ColumnEntry;
using edit::ColumnLayout;
using edit::group_positions;
using edit::hovered_column;
using edit::hovered_row;
using edit::IndexRange;
using edit::kCellInset;
using edit::kCellRounding;
using edit::kCellSize;
using edit::kChannelLabelLine;
using edit::kChannelLabelSize;
using edit::kColumnHeaderHeight;
using edit::kCornerTextLine;
using edit::kCornerTextSize;
using edit::kDescriptionSize;
using edit::kRowHeaderWidth;
using edit::kRowLabelSize;
using edit::kSlotBandTop;
using edit::kSlotLabelSize;
using edit::MatrixViewCache;
using edit::refresh_matrix_view_cache;
using edit::slot_identity;
using edit::slot_label_size;
using edit::SlotIdentity;
using edit::visible_columns;
using edit::visible_rows;

namespace {

// Both tints are translucent so the fills show through; the cell tint is stronger so the crossing
// of row and column bands stands out.
constexpr ImU32 kHoverColor = IM_COL32(208, 93, 40, 40);
constexpr ImU32 kHoverCellColor = IM_COL32(208, 93, 40, 90);

// The foreground colour of active widgets.
ImU32 strong_text_color() { return ImGui::GetColorU32(ImGuiCol_Text); }

// Falls back to ImGui's current font when the platform has no regular face loaded; italic in turn
// falls back to regular.
ImFont* regular_font() {
    ImFont* f = platform::fonts().regular;
    return f ? f : ImGui::GetFont();
}
ImFont* italic_font() {
    ImFont* f = platform::fonts().italic;
    return f ? f : regular_font();
}

// The widest advance of any glyph of the font at `size`: with a byte count it bounds a
// text's width without measuring it.
float widest_advance(ImFont* font, float size) {
    struct Measured {
        ImFont* font = nullptr;
        float widest = 0.0f;
    };
    // Kept across frames; four slots, each holding one font and its measured widest advance.
    static std::array<Measured, 4> measured;  // the few faces the view uses
    Measured* slot = nullptr;
    // Takes the slot already holding this font, or else the first empty one.
    for (Measured& m : measured)
        if (m.font == font || !m.font) {
            slot = &m;
            break;
        }
    // With all four slots holding other fonts, slot 0 is taken over and measured again for this
    // font.
    if (!slot) slot = &measured[0];
    if (slot->font != font) {
        slot->font = font;
        // Starts from the fallback advance so glyphs the font lacks, which are drawn with the
        // fallback, are covered too.
        slot->widest = font->FallbackAdvanceX;
        for (const ImFontGlyph& g : font->Glyphs) slot->widest = std::max(slot->widest, g.AdvanceX);
    }
    // Scaled from the font's own size: a widest advance of 20 at FontSize 16, asked for size 12,
    // gives 15.
    return slot->widest * size / font->FontSize;
}

ImVec2 text_size(ImFont* font, float size, std::string_view text) {
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
}

void paint_text(ImDrawList* draw, ImFont* font, float size, ImVec2 pos, ImU32 color, std::string_view text) {
    draw->AddText(font, size, pos, color, text.data(), text.data() + text.size());
}

// Unlike ImRect::Contains this includes the max edges, so a pointer on the body's right or bottom
// border still counts.
bool contains_inclusive(const ImRect& r, ImVec2 p) {
    return p.x >= r.Min.x && p.x <= r.Max.x && p.y >= r.Min.y && p.y <= r.Max.y;
}

// Both fields stay empty when the pointer is outside the body.
struct Hover {
    std::optional<std::size_t> row;
    std::optional<std::size_t> entry;  // index into the column entries
};

// The channel headers of the top strip. Labels run over their neighbours' space, so a
// channel is drawn when its label could reach the strip; the bound needs no formatting.
void paint_channel_labels(ImDrawList* draw, const ImRect& strip, float content_left, const ColumnLayout& layout,
                          const KorvoTumletApp& app) {
    // Groups are looked up by id; a channel whose group_id matches no group is labelled as having
    // no group.
    std::unordered_map<platform::Uuid, const VideoSourceGroup*> groups;
    for (const VideoSourceGroup& g : app.doc().video_groups) groups.emplace(g.id, &g);
    // Indexed by channel index, like the spans' channel field.
    const std::vector<std::size_t> positions = group_positions(app.doc().sdi_channels);
    ImFont* regular = regular_font();
    ImFont* italic = italic_font();
    // Taking the larger face keeps the bound an upper limit whichever face a byte is drawn in.
    const float advance =
        std::max(widest_advance(regular, kChannelLabelSize), widest_advance(italic, kChannelLabelSize));
    const ImU32 color = strong_text_color();

    for (const ChannelSpan& span : layout.spans) {
        const SdiChannel& channel = app.doc().sdi_channels[span.channel];
        const VideoSourceGroup* group = nullptr;
        if (channel.group_id) {
            const auto it = groups.find(*channel.group_id);
            if (it != groups.end()) group = it->second;
        }
        // Span offsets are in content coordinates, so adding content_left gives the channel's
        // screen centre under the current scroll.
        const float middle = content_left + (span.start + span.end) * 0.5f;
        // Half the largest width the label can have: 10 bytes at a widest advance of 8 give 40
        // pixels either side of the centre.
        const float half_bound =
            0.5f * advance * static_cast<float>(channel_label_bytes(channel, group, positions[span.channel]));
        // A channel is skipped only when even its widest possible label cannot reach the strip, so
        // a scrolled-off channel whose text overhangs the edge still draws.
        if (middle + half_bound < strip.Min.x || middle - half_bound > strip.Max.x) continue;

        const ChannelLabel label = channel_label(channel, group, positions[span.channel]);
        const ImVec2 prefix_size = text_size(regular, kChannelLabelSize, label.prefix);
        const ImVec2 name_size = text_size(italic, kChannelLabelSize, label.name);
        const float height = std::max(prefix_size.y, name_size.y);
        // Prefix and name are centred together as one line, the name following the prefix
        // directly.
        const float x = middle - (prefix_size.x + name_size.x) * 0.5f;
        const float y = strip.Min.y + kChannelLabelLine - height * 0.5f;
        if (!label.prefix.empty()) paint_text(draw, regular, kChannelLabelSize, ImVec2(x, y), color, label.prefix);
        paint_text(draw, italic, kChannelLabelSize, ImVec2(x + prefix_size.x, y), color, label.name);
    }
}

// Slot names under the channel headers, each fitted and clipped to its own cell; only
// the columns under the strip are measured.
void paint_slot_labels(ImDrawList* draw, const ImRect& strip, float content_left, const ColumnLayout& layout,
                       const std::vector<std::string>& column_headers) {
    ImFont* font = regular_font();
    const ImU32 color = strong_text_color();
    // The strip edges are turned into content coordinates so only the columns under it are
    // measured.
    const IndexRange columns = visible_columns(layout.entries, strip.Min.x - content_left, strip.Max.x - content_left);
    for (std::size_t i = columns.first; i < columns.last; ++i) {
        const ColumnEntry& e = layout.entries[i];
        // Entries that are not slots, and slots with no heading text, draw nothing.
        if (!e.is_slot() || e.slot >= column_headers.size()) continue;
        const std::string& text = column_headers[e.slot];
        // The size is chosen from the cell width and the text's width at the standard size, then
        // the text is measured again at that size for centring.
        const float size = slot_label_size(e.end - e.start, text_size(font, kSlotLabelSize, text).x);
        const ImVec2 measured = text_size(font, size, text);
        const ImRect cell(content_left + e.start, strip.Min.y + kSlotBandTop, content_left + e.end, strip.Max.y);
        // The clip is the cell within the strip, so a long name is cut at its own cell's edges
        // rather than running into its neighbours.
        draw->PushClipRect(ImMax(cell.Min, strip.Min), ImMin(cell.Max, strip.Max), true);
        const ImVec2 centre = cell.GetCenter();
        paint_text(draw, font, size, ImVec2(centre.x - measured.x * 0.5f, centre.y - measured.y * 0.5f), color, text);
        draw->PopClipRect();
    }
}

void paint_row_headers(ImDrawList* draw, const ImRect& strip, float content_top, float oy, float body_height,
                       const MatrixViewCache& cache, const Hover& hover) {
    ImFont* regular = regular_font();
    ImFont* italic = italic_font();
    const ImU32 color = strong_text_color();
    // At least one pixel between the two lines even when the style's vertical spacing is zero.
    const float gap = std::max(1.0f, ImGui::GetStyle().ItemSpacing.y);
    // Rows are taken in content coordinates from the vertical scroll, matching the body's rows.
    const IndexRange rows = visible_rows(oy, body_height + oy, cache.sources.size());
    std::string line;
    for (std::size_t r = rows.first; r < rows.last; ++r) {
        const auto& [kind, label] = cache.source_headers[r];
        // One buffer is reused for every row's line.
        line.assign(kind).append(" ").append(label);
        const std::string description = cache.sources[r].description();
        const ImVec2 first = text_size(regular, kRowLabelSize, line);
        const ImVec2 second = text_size(italic, kDescriptionSize, description);
        const float top = content_top + static_cast<float>(r) * kCellSize;
        // Centres the two-line block in the cell: with a cell of 40 and lines of 14, gap 2 and 11,
        // the block starts 6.5 below the row top.
        const float block_top = top + (kCellSize - (first.y + gap + second.y)) * 0.5f;
        const float centre_x = (strip.Min.x + strip.Max.x) * 0.5f;
        paint_text(draw, regular, kRowLabelSize, ImVec2(centre_x - first.x * 0.5f, block_top), color, line);
        paint_text(draw, italic, kDescriptionSize, ImVec2(centre_x - second.x * 0.5f, block_top + first.y + gap),
                   IM_COL32_WHITE, description);
    }
    // Painted after the text so the tint lies over it; a hovered cell adds the stronger tint,
    // matching the crossing in the body.
    if (hover.row) {
        const float top = content_top + static_cast<float>(*hover.row) * kCellSize;
        const ImVec2 min(strip.Min.x, top), max(strip.Max.x, top + kCellSize);
        draw->AddRectFilled(min, max, kHoverColor);
        if (hover.entry) draw->AddRectFilled(min, max, kHoverCellColor);
    }
}

// The body's cells, the click on the cell under the pointer, and the body's highlights.
// Returns the scroll offset the headers follow.
ImVec2 body(KorvoTumletApp& app, const ColumnLayout& layout, const ImRect& body_rect, Hover& hover) {
    MatrixViewCache& cache = app.matrix_view_cache;
    const std::size_t row_count = cache.sources.size();

    ImGui::SetCursorScreenPos(body_rect.Min);
    // The content size makes the scrollbars span every column and row, though only the visible
    // part is drawn.
    ImGui::SetNextWindowContentSize(ImVec2(layout.content_width, kCellSize * static_cast<float>(row_count)));
    // Zero padding puts content (0, 0) at the child's top-left, which the headers' content_left
    // and content_top rely on.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    const bool visible = ImGui::BeginChild("##matrix_body", body_rect.GetSize(), ImGuiChildFlags_None,
                                           ImGuiWindowFlags_HorizontalScrollbar);
    ImGui::PopStyleVar();
    // Read inside the child, so it is the body's scroll; returned even when the child is not
    // visible so the headers stay in step.
    const ImVec2 scroll(ImGui::GetScrollX(), ImGui::GetScrollY());
    if (!visible) {
        // ImGui needs EndChild whether or not BeginChild returned true.
        ImGui::EndChild();
        return scroll;
    }

    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImDrawList* draw = window->DrawList;
    // Already moved by the scroll, so content positions add to it directly.
    const ImVec2 origin = ImGui::GetCursorScreenPos();  // content (0, 0) on screen
    const ImRect view = window->InnerRect;
    const IndexRange rows = visible_rows(view.Min.y - origin.y, view.Max.y - origin.y, row_count);
    const IndexRange columns = visible_columns(layout.entries, view.Min.x - origin.x, view.Max.x - origin.x);

    // Each visible slot's identity is worked out once rather than once per cell, stored relative
    // to columns.first.
    std::vector<SlotIdentity> identities(columns.size());
    for (std::size_t i = columns.first; i < columns.last; ++i) {
        const ColumnEntry& e = layout.entries[i];
        if (e.is_slot())
            identities[i - columns.first] = slot_identity(app.doc().sdi_channels[e.channel].assignments[e.slot]);
    }
    for (std::size_t r = rows.first; r < rows.last; ++r) {
        const float top = origin.y + static_cast<float>(r) * kCellSize;
        for (std::size_t i = columns.first; i < columns.last; ++i) {
            const ColumnEntry& e = layout.entries[i];
            if (!e.is_slot()) continue;
            const SdiAssignment& slot = app.doc().sdi_channels[e.channel].assignments[e.slot];
            const CellState state = cell_state(slot, identities[i - columns.first], cache.source_headers[r]);
            // The inset leaves a gap between neighbouring cells.
            draw->AddRectFilled(ImVec2(origin.x + e.start + kCellInset, top + kCellInset),
                                ImVec2(origin.x + e.end - kCellInset, top + kCellSize - kCellInset), cell_color(state),
                                kCellRounding);
        }
    }

    // Hover: the pointer anywhere in the body, borders included.
    const ImVec2 mouse = ImGui::GetMousePos();
    // An invalid position means no pointer, so nothing is hovered.
    if (ImGui::IsMousePosValid(&mouse) && contains_inclusive(body_rect, mouse)) {
        // Either result may be empty, which leaves that row or column unhighlighted and the cell
        // unclickable.
        hover.row = hovered_row(mouse.y - origin.y, row_count);
        hover.entry = hovered_column(layout.entries, mouse.x - origin.x);
    }

    // Only the hovered cell takes part in hit-testing: one item instead of one per cell.
    // Its hit rectangle reaches one pixel past its right edge, because a boundary between
    // two columns belongs to the left one.
    if (hover.row && hover.entry) {
        const std::size_t r = *hover.row;
        const ColumnEntry& e = layout.entries[*hover.entry];
        // Hashing row, channel and slot, seeded with the window ID, keeps the ID the same across
        // frames for the same cell, which ImGui needs to follow a press through to its release.
        const std::array<std::uint64_t, 3> cell{r, e.channel, e.slot};
        const ImGuiID id = ImHashData(cell.data(), sizeof(cell), window->ID);
        const float top = origin.y + static_cast<float>(r) * kCellSize;
        const ImRect bb(origin.x + e.start, top, origin.x + e.end + 1.0f, top + kCellSize);
        // ItemAdd returns false when the rectangle is clipped away, and then no click is handled.
        if (ImGui::ItemAdd(bb, id)) {
            bool hovered = false, held = false;
            // True on a completed click; the slot is changed from the row's source and heading,
            // then the document is marked changed.
            if (ImGui::ButtonBehavior(bb, id, &hovered, &held)) {
                apply_matrix_click(app.doc().sdi_channels[e.channel].assignments[e.slot], cache.sources[r],
                                   cache.source_headers[r]);
                app.mark_changed();
            }
        }
    }

    // Highlights are drawn after the fills so they tint them; the row band spans the whole body
    // width regardless of horizontal scroll.
    if (hover.row) {
        const float top = origin.y + static_cast<float>(*hover.row) * kCellSize;
        draw->AddRectFilled(ImVec2(body_rect.Min.x, top), ImVec2(body_rect.Max.x, top + kCellSize), kHoverColor);
    }
    if (hover.entry) {
        const ColumnEntry& e = layout.entries[*hover.entry];
        draw->AddRectFilled(ImVec2(origin.x + e.start, body_rect.Min.y), ImVec2(origin.x + e.end, body_rect.Max.y),
                            kHoverColor);
        if (hover.row) {
            const float top = origin.y + static_cast<float>(*hover.row) * kCellSize;
            draw->AddRectFilled(ImVec2(origin.x + e.start, top), ImVec2(origin.x + e.end, top + kCellSize),
                                kHoverCellColor);
        }
    }
    ImGui::EndChild();
    return scroll;
}

}  // namespace

void render_matrix_view(KorvoTumletApp& app) {
    // Refreshed first with the document revision, so the emptiness checks below see the current
    // sources.
    refresh_matrix_view_cache(app.matrix_view_cache, app.document_revision, app.doc());
    const MatrixViewCache& cache = app.matrix_view_cache;
    if (cache.sources.empty()) {
        widgets::label("No audio sources available. Add audio sources using the button above.");
        return;
    }
    if (app.doc().sdi_channels.empty()) {
        widgets::label("No SDI channels available. Add SDI channels using the button above.");
        return;
    }

    std::vector<std::size_t> slot_counts;
    slot_counts.reserve(app.doc().sdi_channels.size());
    for (const SdiChannel& c : app.doc().sdi_channels) slot_counts.push_back(c.assignments.size());
    // The layout is rebuilt each frame from the channels' slot counts.
    const ColumnLayout layout = build_columns(slot_counts);

    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // Clamped at zero so a cramped window cannot give inverted rectangles.
    const ImVec2 avail = ImMax(ImGui::GetContentRegionAvail(), ImVec2(0.0f, 0.0f));
    // Reserves the whole region in the parent window's layout, since the view paints it by hand.
    ImGui::Dummy(avail);
    const ImRect region(origin, ImVec2(origin.x + avail.x, origin.y + avail.y));
    // The corner shrinks to the available space when the window is smaller than the header sizes.
    const ImVec2 corner_size(std::min(avail.x, kRowHeaderWidth), std::min(avail.y, kColumnHeaderHeight));
    const ImRect corner(origin, ImVec2(origin.x + corner_size.x, origin.y + corner_size.y));
    // Nothing more is drawn when no room is left for the body beyond the corner.
    if (region.Max.x <= corner.Max.x || region.Max.y <= corner.Max.y) return;
    const ImRect top_strip(ImVec2(corner.Max.x, region.Min.y), ImVec2(region.Max.x, corner.Max.y));
    const ImRect left_strip(ImVec2(region.Min.x, corner.Max.y), ImVec2(corner.Max.x, region.Max.y));
    const ImRect body_rect(corner.Max, region.Max);

    Hover hover;
    // The body runs first: its scroll and hover feed every header painted below.
    const ImVec2 scroll = body(app, layout, body_rect, hover);
    // The screen x of content x 0 in the top strip: a corner edge at 200 with a scroll of 50 gives
    // 150.
    const float content_left = corner.Max.x - scroll.x;
    const float content_top = corner.Max.y - scroll.y;

    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImU32 strong = strong_text_color();

    // The corner's own clip keeps the heading inside it when the corner is cut short.
    draw->PushClipRect(corner.Min, corner.Max, true);
    {
        const ImVec2 size = text_size(regular_font(), kCornerTextSize, "Source");
        paint_text(draw, regular_font(), kCornerTextSize,
                   ImVec2(corner.GetCenter().x - size.x * 0.5f, corner.Min.y + kCornerTextLine - size.y * 0.5f), strong,
                   "Source");
    }
    draw->PopClipRect();

    draw->PushClipRect(top_strip.Min, top_strip.Max, true);
    paint_channel_labels(draw, top_strip, content_left, layout, app);
    paint_slot_labels(draw, top_strip, content_left, layout, app.matrix_view_cache.column_headers);
    // The hovered column's band continues up through the top strip.
    if (hover.entry) {
        const ColumnEntry& e = layout.entries[*hover.entry];
        draw->AddRectFilled(ImVec2(content_left + e.start, top_strip.Min.y),
                            ImVec2(content_left + e.end, top_strip.Max.y), kHoverColor);
    }
    draw->PopClipRect();

    draw->PushClipRect(left_strip.Min, left_strip.Max, true);
    paint_row_headers(draw, left_strip, content_top, scroll.y, body_rect.GetHeight(), app.matrix_view_cache, hover);
    draw->PopClipRect();
}

}  // namespace app::matrix_view

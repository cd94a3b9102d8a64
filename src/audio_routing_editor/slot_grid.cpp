/*
 * Draws the grid of embedded-audio slot cells under one SDI channel and turns clicks and drops on
 * those cells into slot actions. Each cell is an invisible button whose fill, outline and texts
 * are painted by hand, with colours chosen from the slot's state and the dark or light visuals.
 * cell_action turns a cell's drop and click into at most one action, and the action goes into a
 * pending list. slot_grid_section applies that list to the channel only after the whole grid has
 * been drawn. Cells outside the visible area keep their place in the layout but are not drawn.
 */
#include "audio_routing_editor/slot_grid.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "audio_routing_editor/drag_payload.hpp"
#include "imgui.h"
#include "imgui_internal.h"
#include "platform/gui/fonts.hpp"
#include "widgets/widgets.hpp"

namespace audio_routing_editor {

using edit::apply_slot_actions;
using edit::cell_action;
using edit::MadiDescriptionIndex;
using edit::slot_state;
using edit::SlotAction;
using edit::SlotState;

namespace {

constexpr float kCellRounding = 4.0f;
// The inset shrinks the cell by 2 points on each side before any text is painted, and the line gap
// separates successive texts and rules.
constexpr float kCellInset = 2.0f;
constexpr float kCellLineGap = 2.0f;
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kHighlight = IM_COL32(255, 255, 0, 255);

struct CellColours {
    ImU32 fill;
    ImU32 text;
};

// Muted slots get a red fill and assigned slots a green fill, both with white text. Unassigned
// slots, and any value the switch does not list, get a grey fill chosen by the visuals and the
// theme's text colour.
CellColours cell_colours(SlotState state, bool dark) {
    switch (state) {
        case SlotState::Muted: return {IM_COL32(200, 50, 50, 255), kWhite};
        case SlotState::Assigned: return {IM_COL32(50, 150, 50, 255), kWhite};
        case SlotState::Unassigned: break;
    }
    return {dark ? IM_COL32(64, 64, 64, 255) : IM_COL32(220, 220, 220, 255), ImGui::GetColorU32(ImGuiCol_Text)};
}

// Texts painted top to bottom inside the cell's inner rectangle, clipped to it.
class CellPainter {
public:
    // The painter starts at the top of the inner rectangle, and each text or rule moves y_ down
    // below itself.
    CellPainter(ImDrawList* dl, const ImRect& inner, ImU32 colour)
        : dl_(dl), inner_(inner), colour_(colour), y_(inner.Min.y) {}

    // A wrap width of 0 means no wrapping, so unwrapped text advances by the font size alone.
    // Wrapped text advances by its measured height at the inner width. The clip rectangle cuts off
    // anything that runs past the inner rectangle, including its bottom.
    void text(ImFont* font, float size, std::string_view s, bool wrap = false) {
        const float wrap_width = wrap ? inner_.GetWidth() : 0.0f;
        const ImVec4 clip(inner_.Min.x, inner_.Min.y, inner_.Max.x, inner_.Max.y);
        dl_->AddText(font, size, ImVec2(inner_.Min.x, y_), colour_, s.data(), s.data() + s.size(), wrap_width, &clip);
        const float height =
            wrap ? font->CalcTextSizeA(size, FLT_MAX, wrap_width, s.data(), s.data() + s.size()).y : size;
        y_ += height + kCellLineGap;
    }
    void rule() {
        // The rule is 1 point high and ends 4 points short of the inner right edge.
        dl_->AddRectFilled(ImVec2(inner_.Min.x, y_), ImVec2(inner_.Min.x + inner_.GetWidth() - 4.0f, y_ + 1.0f),
                           colour_);
        y_ += 1.0f + kCellLineGap;
    }

private:
    ImDrawList* dl_;
    ImRect inner_;
    ImU32 colour_;
    float y_;
};

// Every cell starts with a 1-based "CH n" heading and a rule. Unassigned cells add a second rule
// and then either the mute texts or the assign prompt. Assigned cells show the source label and
// its MADI description, wrapped to the cell width.
void slot_cell_contents_ui(const SdiAssignment& slot, std::size_t i, ImU32 text_colour, const ImRect& inner,
                           const SourceInventory& sources, MadiDescriptionIndex& madi_index) {
    const platform::FontSet& f = platform::fonts();
    CellPainter p(ImGui::GetWindowDrawList(), inner, text_colour);
    p.text(f.bold, 14.0f, fmt::format("CH{}", i + 1));
    p.rule();
    if (!slot.assigned) {
        p.rule();
        if (slot.muted) {
            p.text(f.bold, 11.0f, "MUTE");
            p.text(f.italic, 8.0f, "No Audio");
        } else {
            p.text(f.regular, 9.0f, "UNASSIGNED");
            p.text(f.italic, 7.0f, "Click to assign");
        }
        return;
    }
    p.text(f.bold, 11.0f, slot.assigned->label());
    p.text(f.italic, 11.0f, madi_index.slot_description(*slot.assigned, sources.madi_channels), true);
}

// Bounds are inclusive on all sides. IsMousePosValid rejects the position ImGui reports when no
// mouse is present, so no cell counts as under the pointer then.
bool pointer_inside(const ImRect& r) {
    const ImVec2 m = ImGui::GetMousePos();
    return ImGui::IsMousePosValid(&m) && m.x >= r.Min.x && m.x <= r.Max.x && m.y >= r.Min.y && m.y <= r.Max.y;
}

std::string cell_hover_text(const SdiChannel& channel, const SdiAssignment& slot, std::size_t i) {
    if (slot.assigned)
        return fmt::format("{} CH{}\nAssigned: {}\nClick to change", channel.name, i + 1, slot.assigned->label());
    if (slot.muted) return fmt::format("{} CH{}\nMUTED\nClick to change", channel.name, i + 1);
    return fmt::format("{} CH{}\nDrag a source from left to assign", channel.name, i + 1);
}

void slot_cell_ui(const SdiAssignment& slot, std::size_t i, const CellColours& colours, const SdiChannel& channel,
                  std::size_t sdi_index, const SourceInventory& sources, MadiDescriptionIndex& madi_index,
                  std::vector<SlotAction>& pending) {
    const std::string id = fmt::format("CH{}", i + 1);
    // The button is submitted first so that its item rectangle gives the cell geometry and the
    // drag-drop target below binds to it.
    const bool clicked = ImGui::InvisibleButton(id.c_str(), ImVec2(kSlotCellWidth, kSlotCellHeight));
    const ImRect rect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());

    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(rect.Min, rect.Max, colours.fill, kCellRounding);
    if (ImGui::GetStyle().FrameBorderSize > 0.0f)  // stock visuals draw no frame outline
        dl->AddRect(ImVec2(rect.Min.x + 0.5f, rect.Min.y + 0.5f), ImVec2(rect.Max.x - 0.5f, rect.Max.y - 0.5f),
                    ImGui::GetColorU32(ImGuiCol_Border), kCellRounding, 0, 1.0f);

    ImRect inner = rect;
    inner.Expand(-kCellInset);
    slot_cell_contents_ui(slot, i, colours.text, inner, sources, madi_index);

    // The accepted key is owned here, so the view passed to cell_action stays valid for that call.
    std::optional<std::string> dropped;
    if (ImGui::BeginDragDropTarget()) {
        dropped = accept_source_key_payload(ImGuiDragDropFlags_AcceptNoDrawDefaultRect);
        ImGui::EndDragDropTarget();
    }
    std::optional<std::string_view> dropped_view;
    if (dropped) dropped_view = *dropped;
    // A cell with neither a drop nor a click usually yields no action, so pending holds only cells
    // that were acted on.
    if (auto action = cell_action(sdi_index, i, dropped_view, clicked, sources)) pending.push_back(std::move(*action));

    // The highlight shows for any active payload, whatever its type, as long as the pointer is
    // over this cell.
    if (ImGui::GetDragDropPayload() && pointer_inside(rect)) {
        ImRect outline = rect;
        // Net growth is 1 point per side, so an 85 by 75 cell gets an 87 by 77 outline path.
        outline.Expand(2.0f);
        outline.Expand(-1.0f);  // the 2-point stroke lies inside the enlarged rectangle
        dl->AddRect(outline.Min, outline.Max, kHighlight, kCellRounding, 0, 2.0f);
    }

    if (ImGui::IsItemHovered(ImGuiHoveredFlags_ForTooltip)) widgets::hover_text(cell_hover_text(channel, slot, i));
}

}  // namespace

// Only min(assignments.size(), embedded_audio_count) cells are shown. For example, 16 assignments
// with a count of 8 show 8 cells, and a count of 0 draws nothing. When the context has no
// description index, a local empty one serves this call only.
void slot_grid_ui(const SdiChannel& channel, std::size_t sdi_index, const SourceInventory& sources,
                  const SlotGridContext& ctx, std::vector<SlotAction>& pending_slot_actions) {
    const std::size_t shown =
        static_cast<std::size_t>(std::min<std::uint64_t>(channel.assignments.size(), channel.embedded_audio_count));
    if (shown == 0) return;
    MadiDescriptionIndex fallback_index;
    MadiDescriptionIndex& madi_index = ctx.madi_index ? *ctx.madi_index : fallback_index;

    // Scoping by the channel's id keeps the cell identifiers of different channels' grids apart.
    widgets::IdScope grid_scope(fmt::format("sdi_{}_assignments", channel.id.to_string()));
    widgets::StyleVarScope spacing(ImGuiStyleVar_ItemSpacing, ImVec2(kSlotGridSpacing, kSlotGridSpacing));
    const ImVec2 cell(kSlotCellWidth, kSlotCellHeight);
    for (std::size_t i = 0; i < shown; ++i) {
        // Cells 0, 8, 16 and so on start a new row, and every other cell continues the current
        // row.
        if (i % kSlotGridColumns != 0) ImGui::SameLine();
        const ImVec2 at = ImGui::GetCursorScreenPos();
        // Off-screen cells cannot be seen, clicked or dropped on: keep their place only.
        if (!ImGui::IsRectVisible(at, ImVec2(at.x + cell.x, at.y + cell.y))) {
            // The dummy keeps the cursor advancing exactly as a drawn cell would, so later cells
            // land in the same place.
            ImGui::Dummy(cell);
            continue;
        }
        const SdiAssignment& slot = channel.assignments[i];
        widgets::IdScope cell_scope(static_cast<int>(i));
        slot_cell_ui(slot, i, cell_colours(slot_state(slot), ctx.visuals_dark), channel, sdi_index, sources, madi_index,
                     pending_slot_actions);
    }
}

// Actions are applied only after slot_grid_ui returns, because each cell holds a reference into
// channel.assignments while it is drawn.
bool slot_grid_section(SdiChannel& channel, std::size_t sdi_index, const SourceInventory& sources,
                       const SlotGridContext& ctx) {
    ImGui::Separator();
    widgets::label("Embedded Channel Assignments:");
    std::vector<SlotAction> pending_slot_actions;
    slot_grid_ui(channel, sdi_index, sources, ctx, pending_slot_actions);
    return apply_slot_actions(channel, sdi_index, pending_slot_actions);
}

}  // namespace audio_routing_editor

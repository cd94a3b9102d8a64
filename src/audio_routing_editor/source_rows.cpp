/*
 * Draws the editable rows of one source group as a four-column ImGui table and reports what the
 * user did there. source_rows_ui opens the table, sizes the first column from the first and last
 * shown labels, and then feeds only the visible positions through ImGuiListClipper to source_row.
 * source_row draws one record's drag handle, tooltip, description field, Ignore box and delete
 * button, and returns a RowEdits. A deletion is only recorded during the walk and is applied after
 * EndTable, so rows never index into a list that has already shrunk. The template body lives here,
 * so it is explicitly instantiated for the six channel types at the end.
 */
#include "audio_routing_editor/source_rows.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <type_traits>

#include "audio_routing_editor/drag_payload.hpp"
#include "audio_routing_model/source_lookup.hpp"
#include "edit/source_edits.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "imgui_stdlib.h"
#include "widgets/widgets.hpp"

namespace audio_routing_editor {

using edit::Icon;
using edit::icon_text;
using edit::kind_word;

namespace {

// The handle is never narrower than this, so a short label still gives a wide enough target to
// grab.
constexpr float kHandleMinWidth = 70.0f;
// Used as the row height for TableNextRow, as the handle height and as the reference for vertical
// centring.
constexpr float kRowHeight = 25.0f;
constexpr float kDescriptionWidth = 200.0f;

// Picks the AES variants at compile time: the AES tooltip has no "Drag to assign" line and the AES
// delete button has no hover text.
template <class Channel>
constexpr bool kIsAes = std::is_same_v<Channel, AesChannel>;

// Moves the cursor down so a framed widget sits in the middle of the row.
void centre_in_row() {
    // Example: a frame height of 19 gives an offset of 3. A frame taller than the row gives a
    // negative offset, and then the cursor is left where it is.
    const float offset = (kRowHeight - ImGui::GetFrameHeight()) * 0.5f;
    if (offset > 0) ImGui::SetCursorPosY(ImGui::GetCursorPosY() + offset);
}

// The label width plus the frame padding on both sides, raised to the minimum. For example, a
// 40-pixel label with 4-pixel padding gives 48, which becomes 70.
float handle_width(const std::string& label) {
    return std::max(kHandleMinWidth, ImGui::CalcTextSize(label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2);
}

// Draws one row; `deleted` holds its position when its delete button was clicked.
template <class Channel>
RowEdits source_row(Channel& c, std::size_t position, bool dark) {
    // Starts as unchanged with nothing deleted; the widgets below set its fields.
    RowEdits edits;
    const std::string& kind = kind_word<Channel>();
    // Pushing the position makes the fixed "##" identifiers below unique for each row.
    widgets::IdScope row_scope(static_cast<int>(position));
    const std::string label = label_of(c);
    const HandleColour hc = handle_colour(dark, c.muted);

    ImGui::TableSetColumnIndex(0);
    {
        // The label holds the file's side text, so it is drawn, never parsed; the identifier
        // stays the same per position. The fill is the cue (red: ignored), so hovering and
        // pressing keep it.
        const ImU32 fill = IM_COL32(hc.r, hc.g, hc.b, 255);
        const std::string id = "##drag_" + kind;
        widgets::text_button(id.c_str(), label, ImVec2(handle_width(label), kRowHeight), fill);
        if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        // While the handle is dragged, the payload is the record's source key, set again every
        // frame. The preview is the same handle drawn a second time.
        if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_None)) {
            ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
            set_source_key_payload(source_key(AudioSource(c)));
            widgets::text_button("##dragged", label, ImVec2(handle_width(label), kRowHeight), fill);
            ImGui::EndDragDropSource();
        }
    }
    // The tooltip shows the record's own description, or the generated one when the stored text is
    // empty.
    if (ImGui::BeginItemTooltip()) {
        const std::string description = c.description.empty() ? generated_description_of(c) : c.description;
        if constexpr (kIsAes<Channel>)
            widgets::label(fmt::format("{}: {}\n{}", kind, label, description));
        else
            widgets::label(fmt::format("{}: {}\n{}\nDrag to assign", kind, label, description));
        ImGui::EndTooltip();
    }

    ImGui::TableSetColumnIndex(1);
    centre_in_row();
    ImGui::SetNextItemWidth(kDescriptionWidth);
    const std::string hint = generated_description_of(c);
    // The generated description is only shown as a hint; the stored description stays empty until
    // the user types.
    if (ImGui::InputTextWithHint("##description", hint.c_str(), &c.description)) edits.changed = true;

    ImGui::TableSetColumnIndex(2);
    centre_in_row();
    // muted is the Ignore flag. On the next frame handle_colour turns it into the red handle fill.
    if (ImGui::Checkbox("##ignore", &c.muted)) edits.changed = true;

    ImGui::TableSetColumnIndex(3);
    centre_in_row();
    const std::string del = icon_text(Icon::Delete) + "##delete";
    // This only records the position. The removal is done by source_rows_ui once the table is
    // closed.
    if (ImGui::Button(del.c_str())) edits.deleted = position;
    if constexpr (!kIsAes<Channel>) widgets::hover_text("Delete channel");
    return edits;
}

}  // namespace

// Returns one of four fixed colours, chosen by the visuals and the ignored flag; the ignored
// colour is red-tinted in both visuals.
HandleColour handle_colour(bool dark_visuals, bool ignored) {
    if (dark_visuals) return ignored ? HandleColour{160, 40, 40} : HandleColour{80, 80, 80};
    return ignored ? HandleColour{200, 100, 100} : HandleColour{220, 220, 220};
}

template <class Channel>
RowEdits source_rows_ui(const char* grid_id, std::vector<Channel>& list, std::span<const std::size_t> positions,
                        bool dark_visuals) {
    widgets::StyleVarScope padding(ImGuiStyleVar_CellPadding, ImVec2(2.5f, 1.0f));
    // When BeginTable returns false, no rows are drawn, EndTable is not called and an empty
    // RowEdits is returned.
    if (!ImGui::BeginTable(grid_id, 4, ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX)) return {};

    // Fixed widths keep the columns from jumping while rows scroll in and out of sight; the
    // labels of one group differ only in their digits and side.
    float channel_width = kHandleMinWidth;
    // With no positions, the column keeps the minimum handle width.
    if (!positions.empty()) {
        channel_width =
            std::max(handle_width(label_of(list[positions.front()])), handle_width(label_of(list[positions.back()])));
    }
    ImGui::TableSetupColumn("Channel", ImGuiTableColumnFlags_WidthFixed, channel_width);
    ImGui::TableSetupColumn("Description", ImGuiTableColumnFlags_WidthFixed, kDescriptionWidth);
    ImGui::TableSetupColumn("Ignore", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("Delete", ImGuiTableColumnFlags_WidthFixed);

    // The header row is drawn with plain labels from the column names.
    ImGui::TableNextRow();
    for (int col = 0; col < 4; ++col) {
        ImGui::TableSetColumnIndex(col);
        widgets::label(ImGui::TableGetColumnName(col));
    }

    RowEdits edits;
    ImGuiListClipper clipper;
    // The clipper counts shown rows. Each row number maps through positions to an index in list,
    // so the rows shown can be a sparse subset of list.
    clipper.Begin(static_cast<int>(positions.size()));
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const std::size_t position = positions[static_cast<std::size_t>(row)];
            ImGui::TableNextRow(ImGuiTableRowFlags_None, kRowHeight);
            const RowEdits drawn = source_row(list[position], position, dark_visuals);
            edits.changed |= drawn.changed;
            // If more than one row reports a deletion during the walk, the last one is kept.
            if (drawn.deleted) edits.deleted = drawn.deleted;
        }
    }
    ImGui::EndTable();

    // delete_channel can decline. In that case the position is cleared, so the caller does not
    // shift later positions for a removal that never happened.
    if (edits.deleted && edit::delete_channel(list, *edits.deleted)) {
        edits.changed = true;
    } else {
        edits.deleted.reset();
    }
    return edits;
}

// These instantiations make the template available to other files for each channel kind.
template RowEdits source_rows_ui(const char*, std::vector<MadiChannel>&, std::span<const std::size_t>, bool);
template RowEdits source_rows_ui(const char*, std::vector<DanteChannel>&, std::span<const std::size_t>, bool);
template RowEdits source_rows_ui(const char*, std::vector<WavesChannel>&, std::span<const std::size_t>, bool);
template RowEdits source_rows_ui(const char*, std::vector<MilanChannel>&, std::span<const std::size_t>, bool);
template RowEdits source_rows_ui(const char*, std::vector<AesChannel>&, std::span<const std::size_t>, bool);
template RowEdits source_rows_ui(const char*, std::vector<EmbeddedChannel>&, std::span<const std::size_t>, bool);

}  // namespace audio_routing_editor

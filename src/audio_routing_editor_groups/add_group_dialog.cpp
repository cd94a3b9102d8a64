/*
 * Draws the Add Video Source Group window while its open flag is set: a name field, a description
 * field, a palette grid and Add/Cancel buttons. The caller owns the open flag and the draft name,
 * description and colour, so they persist between frames while the user types. Button clicks are
 * only recorded while the window is drawn. Once it is ended, Add appends the group through
 * add_video_group, closes the window and returns true for that one frame; every other frame
 * returns false.
 */
#include "audio_routing_editor_groups/group_dialogs.hpp"
#include "audio_routing_editor_groups/swatch.hpp"
#include "edit/group_edits.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "imgui_stdlib.h"
#include "widgets/widgets.hpp"

namespace audio_routing_editor_groups {

using edit::add_video_group;
using edit::group_color_palette;
using edit::Icon;
using edit::icon_text;

std::string add_group_dialog_title() { return icon_text(Icon::Add) + " Add Video Source Group"; }

bool show_add_group_dialog(bool& add_group_dialog_open, std::string& new_group_name, std::string& new_group_description,
                           RgbColor& new_group_color, std::vector<VideoSourceGroup>& video_groups) {
    // A closed dialog draws nothing, and nothing can change the document.
    if (!add_group_dialog_open) return false;

    // Clicks are recorded here and acted on only after End, so the ImGui window stack is balanced
    // before the document changes.
    bool close = false, add = false;
    const std::string title = add_group_dialog_title();
    if (ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::AlignTextToFramePadding();
        widgets::label("Name:");
        ImGui::SameLine();
        ImGui::SetNextItemWidth(300.0f);
        ImGui::InputText("##new_group_name", &new_group_name);

        ImGui::AlignTextToFramePadding();
        widgets::label("Description:");
        ImGui::SameLine();
        ImGui::SetNextItemWidth(300.0f);
        ImGui::InputTextWithHint("##new_group_description", "e.g., EVS Machine 1", &new_group_description);

        ImGui::Separator();
        widgets::label("Color:");
        ImGui::PushID("add_group_palette");
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(5.0f, 5.0f));
        for (std::size_t i = 0; i < group_color_palette.size(); ++i) {
            // Five swatches per row: indices 0, 5, 10 start a new row, so index 7 lands on the
            // second row in the third column.
            if (i % 5 != 0) ImGui::SameLine();
            const RgbColor swatch = group_color_palette[i];
            const bool selected = swatch == new_group_color;
            // Every swatch shares the label "##swatch"; the index pushed here gives each one its
            // own ID.
            ImGui::PushID(static_cast<int>(i));
            // The swatch equal to the draft colour gets a 3-pixel white outline, and the others
            // get none.
            if (color_swatch("##swatch", swatch, ImVec2(40.0f, 40.0f), 3.0f, IM_COL32_WHITE, selected ? 3.0f : 0.0f))
                new_group_color = swatch;
            ImGui::PopID();
        }
        ImGui::PopStyleVar();
        ImGui::PopID();

        ImGui::Separator();
        const std::string add_label = icon_text(Icon::Check) + " Add Group";
        const std::string cancel_label = icon_text(Icon::Cancel) + " Cancel";
        // Add also closes the window, so both flags are set.
        if (ImGui::Button(add_label.c_str())) add = close = true;
        ImGui::SameLine();
        if (ImGui::Button(cancel_label.c_str())) close = true;
    }
    // End is called whether or not Begin returned true, as ImGui requires.
    ImGui::End();

    if (close) add_group_dialog_open = false;
    if (!add) return false;
    // This function does not reset the draft name, description or colour after adding.
    add_video_group(video_groups, new_group_name, new_group_description, new_group_color);
    add_group_dialog_open = false;
    return true;
}

}  // namespace audio_routing_editor_groups

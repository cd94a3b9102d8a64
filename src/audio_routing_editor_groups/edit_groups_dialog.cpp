/*
 * Draws the Edit Video Source Groups window. Each group appears in its own framed box inside a
 * scroll area whose height is capped. Name, description and colour edits are written straight into
 * the group and reported as a change. Per-group UI state is kept in temp_store between frames: the
 * set of collapsed group ids under a fixed key, and each group's colour-picker flag under a key
 * built from its UUID. A delete request is held until the window has ended and is then applied.
 * The Reorder button passes the group's id to the reorder dialog through the caller's references.
 */
#include <fmt/format.h>

#include <cfloat>
#include <set>

#include "audio_routing_editor/temp_store.hpp"
#include "audio_routing_editor_groups/group_dialogs.hpp"
#include "audio_routing_editor_groups/swatch.hpp"
#include "audio_routing_editor_groups/window_fit.hpp"
#include "edit/group_edits.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "imgui_stdlib.h"
#include "widgets/widgets.hpp"

namespace audio_routing_editor_groups {

using edit::delete_video_group;
using edit::group_color_palette;
using edit::group_member_counts;
using edit::Icon;
using edit::icon_text;

namespace {

// Key in temp_store for the set of ids of collapsed groups.
constexpr const char* kCollapsedKey = "edit_groups_dialog_collapsed";
// Colour shown in the square of a group that has no colour.
constexpr RgbColor kNoColorGrey{128, 128, 128};

// What one group box reports back to the list loop.
struct GroupRowResult {
    bool changed = false;
    bool delete_requested = false;
};

// One group's box: the colour and text row, and unless collapsed the channel row.
GroupRowResult group_box(VideoSourceGroup& group, std::size_t channel_count, std::set<platform::Uuid>& collapsed,
                         std::optional<platform::Uuid>& reorder_group_id, bool& reorder_dialog_open) {
    GroupRowResult result;
    auto& store = audio_routing_editor::temp_store();
    // The UUID string builds the picker's store key, so the open flag stays with its group even
    // when other groups are deleted or moved.
    const std::string uuid = group.id.to_string();
    const ImU32 text_color = ImGui::GetColorU32(ImGuiCol_Text);
    // Read before the toggle button is handled, so the whole box draws in one state this frame; a
    // toggle shows on the next frame.
    const bool was_collapsed = collapsed.count(group.id) != 0;

    // The frame is closed by its destructor when the function returns, after all of the box's
    // content is drawn.
    widgets::GroupFrame frame;
    const std::string toggle = icon_text(was_collapsed ? Icon::ExpandMore : Icon::ExpandLess);
    if (ImGui::Button(toggle.c_str())) {
        if (was_collapsed)
            collapsed.erase(group.id);
        else
            collapsed.insert(group.id);
    }
    ImGui::SameLine();
    color_square(group.color.value_or(kNoColorGrey), ImVec2(20.0f, 20.0f), 3.0f, text_color, 1.0f);
    ImGui::SameLine();

    const std::string picker_key = fmt::format("color_picker_{}", uuid);
    // Each group's picker is closed until its Color button is pressed.
    bool picker_open = store.get_or<bool>(picker_key, false);
    const std::string color_label = icon_text(Icon::Palette) + " Color";
    if (ImGui::Button(color_label.c_str())) {
        picker_open = !picker_open;
        store.set<bool>(picker_key, picker_open);
    }
    // The palette grid sits on the same row as the Color button. It is wrapped in a group, so its
    // five-per-row lines start under the grid rather than at the line's start.
    if (picker_open) {
        ImGui::SameLine();
        ImGui::PushID(fmt::format("color_grid_{}", uuid).c_str());
        ImGui::BeginGroup();
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(3.0f, 3.0f));
        for (std::size_t i = 0; i < group_color_palette.size(); ++i) {
            if (i % 5 != 0) ImGui::SameLine();
            ImGui::PushID(static_cast<int>(i));
            // A pick sets the colour and closes the picker in the store. The local flag stays
            // true, so the grid finishes drawing this frame and disappears on the next.
            if (color_swatch("##swatch", group_color_palette[i], ImVec2(25.0f, 25.0f), 2.0f, text_color, 1.0f)) {
                group.color = group_color_palette[i];
                result.changed = true;
                store.set<bool>(picker_key, false);
            }
            ImGui::PopID();
        }
        ImGui::PopStyleVar();
        ImGui::EndGroup();
        ImGui::PopID();
    }

    // The name field follows the Color button, or the grid when it is open.
    ImGui::SameLine();
    widgets::label("Name:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(150.0f);
    if (ImGui::InputText("##name", &group.name)) result.changed = true;
    ImGui::SameLine();
    widgets::label("Description:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(200.0f);
    if (ImGui::InputTextWithHint("##description", "e.g., EVS Machine 1", &group.description)) result.changed = true;

    // A collapsed box shows only the colour and text row, with no count, Reorder or Delete.
    if (!was_collapsed) {
        ImGui::AlignTextToFramePadding();
        widgets::label(fmt::format("Channels: {}", channel_count).c_str());
        ImGui::SameLine();
        const std::string reorder_label = icon_text(Icon::Sort) + " Reorder Channels";
        // Only the caller's id and flag are set here; the reorder dialog draws on its own next
        // call.
        if (ImGui::Button(reorder_label.c_str())) {
            reorder_group_id = group.id;
            reorder_dialog_open = true;
        }
        widgets::hover_text("Drag to reorder channels in this group");
        ImGui::SameLine();
        const std::string delete_label = icon_text(Icon::Delete) + " Delete";
        // Only flagged here; the group is removed after the loop, so indices stay valid while the
        // list is drawn.
        if (ImGui::Button(delete_label.c_str())) result.delete_requested = true;
        widgets::hover_text("Delete this group");
    }
    return result;
}

}  // namespace

std::string edit_groups_dialog_title() { return icon_text(Icon::Edit) + " Edit Video Source Groups"; }

bool show_edit_groups_dialog(bool& edit_groups_dialog_open, std::vector<VideoSourceGroup>& video_groups,
                             std::vector<SdiChannel>& sdi_channels, std::optional<platform::Uuid>& reorder_group_id,
                             bool& reorder_dialog_open) {
    if (!edit_groups_dialog_open) return false;

    bool changed = false;
    std::optional<std::size_t> delete_request;
    const std::string title = edit_groups_dialog_title();
    // On first use the window is 700 wide, and a height of 0 lets ImGui fit the height to the
    // contents.
    ImGui::SetNextWindowSize(ImVec2(700.0f, 0.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_NoCollapse)) {
        fit_height_while_appearing();
        if (video_groups.empty()) {
            widgets::label("No groups created yet. Click 'Add Group' to create one.");
        } else {
            auto& store = audio_routing_editor::temp_store();
            // A working copy that the toggle buttons edit. The snapshot below lets the store be
            // written only when the set changed.
            std::set<platform::Uuid> collapsed = store.get_or<std::set<platform::Uuid>>(kCollapsedKey, {});
            const std::set<platform::Uuid> collapsed_before = collapsed;

            // The scroll area grows with its contents up to 400 pixels, then scrolls.
            ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(FLT_MAX, 400.0f));
            if (ImGui::BeginChild("##groups_scroll", ImVec2(0.0f, 0.0f), ImGuiChildFlags_AutoResizeY)) {
                // One pass over the channels for all groups: thousands of channels, dozens of groups.
                const std::vector<std::size_t> counts = group_member_counts(video_groups, sdi_channels);
                // counts is parallel to video_groups, so counts[i] is the member count of group i.
                for (std::size_t i = 0; i < video_groups.size(); ++i) {
                    VideoSourceGroup& group = video_groups[i];
                    // Each box reuses the labels "##name", "##description" and "##swatch"; the
                    // group index keeps their IDs apart.
                    ImGui::PushID(static_cast<int>(i));
                    const GroupRowResult row =
                        group_box(group, counts[i], collapsed, reorder_group_id, reorder_dialog_open);
                    ImGui::PopID();
                    changed |= row.changed;
                    // At most one group is deleted per frame; the first index requested wins.
                    if (row.delete_requested && !delete_request) delete_request = i;
                    ImGui::Separator();
                }
            }
            ImGui::EndChild();
            // The set is written back only when a toggle changed it, not on every frame.
            if (collapsed != collapsed_before) store.set<std::set<platform::Uuid>>(kCollapsedKey, collapsed);
        }
        ImGui::Separator();
        const std::string close_label = icon_text(Icon::Check) + " Close";
        // Close only clears the flag; edits were already made in place.
        if (ImGui::Button(close_label.c_str())) edit_groups_dialog_open = false;
    }
    ImGui::End();

    // The deletion runs after End. Edits made this frame to other groups are already in the
    // vector, so returning true covers them too.
    if (delete_request) {
        delete_video_group(video_groups, sdi_channels, *delete_request);
        return true;
    }
    return changed;
}

}  // namespace audio_routing_editor_groups

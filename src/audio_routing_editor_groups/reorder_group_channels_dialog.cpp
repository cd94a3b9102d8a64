/*
 * Shows the channels of one group in group order, each with up and down buttons. The group is
 * looked up by id on every call, and the dialog closes itself when there is no id or no group with
 * that id. A click only records its row. After End the move is applied through move_group_member,
 * whose result is returned. The title shows the group's name made displayable, followed by a fixed
 * "###" identity.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cfloat>

#include "audio_routing_editor_groups/group_dialogs.hpp"
#include "audio_routing_editor_groups/window_fit.hpp"
#include "edit/group_edits.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "widgets/widgets.hpp"

namespace audio_routing_editor_groups {

using edit::group_member_positions;
using edit::Icon;
using edit::icon_text;
using edit::move_group_member;
using edit::MoveDirection;

namespace {

// ImGui ends a displayed title at "##"; a group name is shown, never parsed. A name ending
// in "#" would join the "###" that follows it, so a space closes it.
std::string displayable(std::string text) {
    // Searching resumes two characters after each replacement, at the inserted "# #"'s last "#",
    // so "A##B" becomes "A# #B" and runs like "###" are split as well.
    for (std::size_t pos = text.find("##"); pos != std::string::npos; pos = text.find("##", pos + 2))
        text.replace(pos, 2, "# #");
    // Example: "Cam#" becomes "Cam# ", so the title reads "Cam# ###reorder_group_channels" rather
    // than "Cam####...".
    if (!text.empty() && text.back() == '#') text += ' ';
    return text;
}

}  // namespace

bool show_reorder_group_channels_dialog(bool& reorder_dialog_open, std::optional<platform::Uuid> reorder_group_id,
                                        const std::vector<VideoSourceGroup>& video_groups,
                                        std::vector<SdiChannel>& sdi_channels) {
    if (!reorder_dialog_open) return false;
    // With no id, the search is skipped and the result is treated as not found.
    const auto group = reorder_group_id
                           ? std::find_if(video_groups.begin(), video_groups.end(),
                                          [&](const VideoSourceGroup& g) { return g.id == *reorder_group_id; })
                           : video_groups.end();
    if (group == video_groups.end()) {
        reorder_dialog_open = false;
        return false;
    }

    // Indices into sdi_channels of the group's members, in group order; row k of the list shows
    // sdi_channels[members[k]].
    const std::vector<std::size_t> members = group_member_positions(sdi_channels, group->id);
    // These hold row indices into members, not channel indices.
    std::optional<std::size_t> up, down;
    bool close = false;

    // The title changes with the group's name; the window keeps one identity.
    const std::string title =
        icon_text(Icon::Sort) + " Reorder Channels: " + displayable(group->name) + "###reorder_group_channels";
    ImGui::SetNextWindowSize(ImVec2(500.0f, 0.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_NoCollapse)) {
        fit_height_while_appearing();
        widgets::label("Use arrow buttons to reorder channels within this group:");
        ImGui::Separator();
        if (members.empty()) {
            widgets::label("No channels assigned to this group yet.");
        } else {
            ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(FLT_MAX, 400.0f));
            if (ImGui::BeginChild("##members_scroll", ImVec2(0.0f, 0.0f), ImGuiChildFlags_AutoResizeY)) {
                const std::string up_icon = icon_text(Icon::ArrowUpward);
                const std::string down_icon = icon_text(Icon::ArrowDownward);
                for (std::size_t k = 0; k < members.size(); ++k) {
                    const SdiChannel& channel = sdi_channels[members[k]];
                    ImGui::PushID(static_cast<int>(k));
                    // The first row cannot move up and the last cannot move down; a group with a
                    // single member has both buttons disabled.
                    ImGui::BeginDisabled(k == 0);
                    // The "##up" and "##down" suffixes give the two buttons different IDs, since
                    // their icon text can match; PushID(k) keeps rows apart.
                    if (ImGui::Button((up_icon + "##up").c_str()) && !up) up = k;
                    ImGui::EndDisabled();
                    ImGui::SameLine();
                    ImGui::BeginDisabled(k + 1 == members.size());
                    if (ImGui::Button((down_icon + "##down").c_str()) && !down) down = k;
                    ImGui::EndDisabled();
                    ImGui::SameLine();
                    widgets::label(fmt::format("{} - {}", display_name(channel.source_type), channel.name).c_str());
                    ImGui::SameLine();
                    // The position within the group is 1-based.
                    widgets::label(fmt::format("(Ch {} in group)", k + 1).c_str());
                    ImGui::PopID();
                }
            }
            ImGui::EndChild();
        }
        ImGui::Separator();
        const std::string close_label = icon_text(Icon::Check) + " Close";
        if (ImGui::Button(close_label.c_str())) close = true;
    }
    ImGui::End();

    if (close) reorder_dialog_open = false;
    // Up is checked before down, so at most one move happens per frame. members is passed so that
    // row k maps back to its channel.
    if (up) return move_group_member(sdi_channels, members, *up, MoveDirection::Up);
    if (down) return move_group_member(sdi_channels, members, *down, MoveDirection::Down);
    return false;
}

}  // namespace audio_routing_editor_groups

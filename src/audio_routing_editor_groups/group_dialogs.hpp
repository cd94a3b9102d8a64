#pragma once
#include <optional>
#include <string>
#include <vector>

#include "audio_routing_model/video_channel.hpp"

// The three windows that manage video source groups. Each draws only while its open
// flag is set and returns true when it changed the document.
namespace audio_routing_editor_groups {

// The Add Video Source Group dialog and what it holds between frames.
struct AddGroupDialog {
    bool open = false;
    std::string name;
    std::string description;
    RgbColor color{33, 150, 243};

    friend bool operator==(const AddGroupDialog&, const AddGroupDialog&) = default;
};

// The Reorder Group Channels dialog and the group it shows.
struct ReorderDialog {
    bool open = false;
    std::optional<platform::Uuid> group_id;

    friend bool operator==(const ReorderDialog&, const ReorderDialog&) = default;
};

[[nodiscard]] bool show_add_group_dialog(bool& add_group_dialog_open, std::string& new_group_name,
                                         std::string& new_group_description, RgbColor& new_group_color,
                                         std::vector<VideoSourceGroup>& video_groups);

[[nodiscard]] bool show_edit_groups_dialog(bool& edit_groups_dialog_open, std::vector<VideoSourceGroup>& video_groups,
                                           std::vector<SdiChannel>& sdi_channels,
                                           std::optional<platform::Uuid>& reorder_group_id, bool& reorder_dialog_open);

// `reorder_group_id` is a copy taken by the caller after the Edit dialog ran.
[[nodiscard]] bool show_reorder_group_channels_dialog(bool& reorder_dialog_open,
                                                      std::optional<platform::Uuid> reorder_group_id,
                                                      const std::vector<VideoSourceGroup>& video_groups,
                                                      std::vector<SdiChannel>& sdi_channels);

// Window titles, for callers and tests that look the windows up.
std::string add_group_dialog_title();
std::string edit_groups_dialog_title();

}  // namespace audio_routing_editor_groups

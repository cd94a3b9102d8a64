#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "edit/slot_actions.hpp"
#include "audio_routing_model/video_channel.hpp"
#include "platform/core/uuid.hpp"

namespace audio_routing_editor {

// What the list reads of the application besides its lists.
struct VideoListView {
    std::uint64_t document_revision = 0;  // caches built from the document key on it
    bool visuals_dark = true;
};

// The right column of the allocation view: the video channels grouped by video source group,
// each open channel with its settings and slot grid, in a scroll area of its own. Edits go to
// the arguments; every change of the document sets `changed`. The group dialogs are only
// opened here, through their flags.
void video_channel_list_ui(std::vector<SdiChannel>& sdi_channels, const SourceInventory& sources,
                           const std::vector<VideoSourceGroup>& video_groups, bool& add_group_dialog_open,
                           bool& edit_groups_dialog_open, std::set<platform::Uuid>& collapsed_groups,
                           std::optional<platform::Uuid>& reorder_group_id, bool& reorder_dialog_open,
                           const VideoListView& view, bool& changed);

// Identifier text of a channel's open state in the temporary store (absent: open).
std::string channel_open_state_id(const platform::Uuid& channel_id);

}  // namespace audio_routing_editor

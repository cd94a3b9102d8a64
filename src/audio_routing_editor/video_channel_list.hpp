#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio_routing_model/video_channel.hpp"
#include "edit/slot_actions.hpp"
#include "platform/core/uuid.hpp"

namespace audio_routing_editor {

// What the list reads of the application besides its lists.
struct VideoListView {
    // Caches built from the document key on it: an edit made earlier in the frame has
    // already moved it.
    std::uint64_t document_revision = 0;
    bool visuals_dark = true;
};

// The right column of the allocation view: the video channels grouped by video source group,
// each open channel with its settings and slot grid, in a scroll area of its own. Edits go to
// the arguments; true when the document changed. The group dialogs are only opened here,
// through their flags.
[[nodiscard]] bool video_channel_list_ui(std::vector<SdiChannel>& sdi_channels, const SourceInventory& sources,
                                         const std::vector<VideoSourceGroup>& video_groups, bool& add_group_dialog_open,
                                         bool& edit_groups_dialog_open, std::set<platform::Uuid>& collapsed_groups,
                                         std::optional<platform::Uuid>& reorder_group_id, bool& reorder_dialog_open,
                                         const VideoListView& view);

// Identifier text of a channel's open state in the temporary store (absent: open).
std::string channel_open_state_id(const platform::Uuid& channel_id);

}  // namespace audio_routing_editor

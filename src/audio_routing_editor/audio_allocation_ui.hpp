#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "edit/document_edits.hpp"
#include "edit/group_number_edit.hpp"
#include "edit/source_kinds.hpp"
#include "edit/source_view.hpp"
#include "models/document.hpp"
#include "platform/core/uuid.hpp"

// The allocation view: source panel on the left, video channel list on the right, and the
// Change Group Number and Rename Embedded Group windows.
namespace audio_routing_editor {

// The fields of the application object the allocation view works on, by reference.
struct AllocationView {
    std::vector<SdiChannel>& sdi_channels;
    SourceInventory& sources;
    std::vector<VideoSourceGroup>& video_groups;
    edit::SourceView& selected_source_view;
    bool& madi_sequential;
    std::uint32_t& embedded_group_size;
    std::optional<edit::GroupNumberEdit>& group_number_edit;
    bool& add_group_dialog_open;
    bool& edit_groups_dialog_open;
    std::set<platform::Uuid>& collapsed_groups;
    std::optional<platform::Uuid>& reorder_group_id;
    bool& reorder_dialog_open;
    bool dark_visuals = true;  // whether the visuals in effect are dark
    // Each part's edit is marked as the part returns, so the parts drawn after it read the
    // new revision (the video channel list's caches key on it).
    edit::DocumentEdits edits;
};

// Draws the view in the current region; every change of the document goes to `view.edits`.
void audio_allocation_ui(AllocationView& view);

void allocation_view_columns(AllocationView& view);

}  // namespace audio_routing_editor

/*
 * Lays out the allocation view as two side-by-side child regions: the source panel and the video
 * channel list. The group number and rename windows are drawn after them, so they appear over both
 * columns. Each part's return value goes through view.edits.mark_if in drawing order.
 */
#include "audio_routing_editor/audio_allocation_ui.hpp"

#include "audio_routing_editor/group_edit_windows.hpp"
#include "audio_routing_editor/source_panel.hpp"
#include "audio_routing_editor/video_channel_list.hpp"
#include "imgui.h"
#include "widgets/widgets.hpp"

namespace audio_routing_editor {

void allocation_view_columns(AllocationView& view) {
    // Read once, so both columns share the same height. The left column takes 35% of the width:
    // with 1000 pixels available it gets 350, and the right column, given width 0, fills the
    // remaining 650.
    const ImVec2 avail = ImGui::GetContentRegionAvail();

    if (ImGui::BeginChild("audio_sources_main_scroll", ImVec2(avail.x * 0.35f, avail.y))) {
        widgets::GroupFrame frame(true);
        // Built afresh each frame from references into the view, so the panel writes straight into
        // the app's fields.
        SourcePanelState panel{view.selected_source_view, view.sources,      view.madi_sequential,
                               view.embedded_group_size,  view.sdi_channels, view.group_number_edit,
                               view.dark_visuals};
        view.edits.mark_if(source_panel(panel));
    }
    // EndChild runs even when BeginChild returned false, as ImGui requires.
    ImGui::EndChild();

    ImGui::SameLine();
    // The video channel list brings its own scroll area.
    if (ImGui::BeginChild("video_channels_column", ImVec2(0, avail.y), ImGuiChildFlags_None,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse)) {
        // The revision is read after the source panel's change has been marked, so an edit made
        // there reaches this list in the same frame.
        const VideoListView list_view{view.edits.revision(), view.dark_visuals};
        view.edits.mark_if(video_channel_list_ui(view.sdi_channels, view.sources, view.video_groups,
                                                 view.add_group_dialog_open, view.edit_groups_dialog_open,
                                                 view.collapsed_groups, view.reorder_group_id, view.reorder_dialog_open,
                                                 list_view));
    }
    ImGui::EndChild();
}

void audio_allocation_ui(AllocationView& view) {
    allocation_view_columns(view);
    // Each window shows only while its own state is set: the group number edit, or the rename
    // group stored in the TempStore.
    view.edits.mark_if(show_change_group_number(view.group_number_edit, view.sources, view.sdi_channels));
    view.edits.mark_if(show_rename_embedded_group(view.sources.embedded_channels));
}

}  // namespace audio_routing_editor

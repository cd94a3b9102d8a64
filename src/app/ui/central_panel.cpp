/*
 * Fills the central panel: the toolbar button that flips between views, a separator, then either
 * the matrix view or the allocation editor in its own scrolling child. The allocation editor
 * receives an AllocationView assembled each frame from the document's lists, the view settings,
 * the session's dialog state, the theme darkness and the app's edit channel.
 */
#include "app/ui/central_panel.hpp"

#include <string>

#include "app/app.hpp"
#include "app/matrix_view/render_matrix_view.hpp"
#include "audio_routing_editor/audio_allocation_ui.hpp"
#include "icon/icon.hpp"
#include "imgui.h"

namespace app::ui {

using edit::Icon;
using edit::icon_text;

namespace {

audio_routing_editor::AllocationView allocation_view_of(KorvoTumletApp& app) {
    // The values are given by position, so their order must match what AllocationView expects.
    return audio_routing_editor::AllocationView{
        app.doc().sdi_channels,
        app.doc().sources,
        app.doc().video_groups,
        app.selected_source_view,
        app.madi_sequential,
        app.embedded_group_size,
        app.session().group_number_edit,
        app.session().add_group.open,
        app.session().edit_groups_dialog_open,
        app.session().collapsed_groups,
        app.session().reorder.group_id,
        app.session().reorder.open,
        app.visuals_dark,
        app.edits(),
    };
}

}  // namespace

void view_toolbar(bool& show_matrix_view) {
    // The "##view_toggle" suffix keeps the ImGui ID the same while the visible label flips, so the
    // button stays one item across the switch.
    const std::string text = show_matrix_view ? icon_text(Icon::ViewList) + " Allocation View##view_toggle"
                                              : icon_text(Icon::GridView) + " Matrix View##view_toggle";
    if (ImGui::Button(text.c_str())) show_matrix_view = !show_matrix_view;
}

void central_panel(KorvoTumletApp& app) {
    view_toolbar(app.show_matrix_view);
    ImGui::Separator();
    // The matrix view fills the rest of the window itself, so it takes no scrolling child.
    if (app.show_matrix_view) {
        matrix_view::render_matrix_view(app);
        return;
    }

    if (ImGui::BeginChild("main_scroll_area", ImVec2(0, 0))) {
        // Scopes the allocation editor's widget IDs apart from the rest of the window.
        ImGui::PushID("audio_allocation_ui");
        audio_routing_editor::AllocationView view = allocation_view_of(app);
        audio_routing_editor::audio_allocation_ui(view);
        ImGui::PopID();
    }
    // ImGui needs EndChild whether or not BeginChild returned true.
    ImGui::EndChild();
}

}  // namespace app::ui

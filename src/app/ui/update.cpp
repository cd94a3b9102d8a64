#include "app/about/about_windows.hpp"
#include "app/app.hpp"
#include "app/buzz_out/buzz_out_windows.hpp"
#include "app/ui/commands.hpp"
#include "app/ui/dialogs.hpp"
#include "app/ui/menus.hpp"
#include "app/ui/routing_results_window.hpp"
#include "app/ui/shortcuts.hpp"
#include "app/ui/status_bar.hpp"
#include "app/updater/update_window.hpp"
#include "app/ui/central_panel.hpp"
#include "audio_routing_editor_groups/group_dialogs.hpp"
#include "imgui.h"
#include "imgui_internal.h"

namespace {

// The region between the menu bar and the status bar. The status bar's strip is left out,
// so the editor's last rows and scroll bars stay reachable.
void central_region(KorvoTumletApp& app) {
    auto* viewport = static_cast<ImGuiViewportP*>(ImGui::GetMainViewport());
    ImRect area = viewport->GetBuildWorkRect();
    area.Max.y = ImMax(area.Min.y, area.Max.y - shell::status_bar_height());
    ImGui::SetNextWindowPos(area.Min);
    ImGui::SetNextWindowSize(area.GetSize());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // Stays behind every window, even when clicked.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    const bool visible = ImGui::Begin("##central_panel", nullptr, flags);
    ImGui::PopStyleVar(2);
    if (visible) shell::central_panel(app);
    ImGui::End();
}

}  // namespace

void KorvoTumletApp::update(platform::FrameContext& frame) {
    const shell::FrameServices services_of_frame{frame.gui, frame.viewport};

    poll_update_channels();

    // A frame drawn exactly at the deadline still shows the notification.
    if (notification_deadline && services.clock->now_monotonic() > *notification_deadline) {
        notification.reset();
        notification_deadline.reset();
    }
    // Drawn again just after the deadline, when no input comes, to take it away.
    if (notification_deadline) frame.wake_by(*notification_deadline + std::chrono::milliseconds(1));

    for (shell::Command command : shell::take_fired_shortcuts())
        shell::run_command(*this, services_of_frame, command);

    // Taken before any window draws, so a text field never reverts its text on it.
    if (shell::take_escape()) shell::close_window_on_escape(*this);

    // The only way out with unsaved changes is the Unsaved Changes dialog.
    if (frame.viewport->close_requested() && has_unsaved_changes) {
        unsaved_dialog_open = true;
        frame.viewport->cancel_close();
    }

    shell::top_panel(*this, services_of_frame);
    central_region(*this);

    shell::routing_results_window(*this);
    buzz_out::buzz_out_windows(*this);
    app::about::about_windows(*this, frame.gui);
    // Last of the hosted windows; Escape leaves it open.
    app::updater::show_update_window(*this);
    shell::configuration_dialogs(*this, *frame.viewport);

    shell::status_bar(*this, routing_is_complete());

    // After the status bar, so a change made here shows there from the next frame.
    DocumentSession& s = session();
    if (audio_routing_editor_groups::show_add_group_dialog(s.add_group.open, s.add_group.name, s.add_group.description,
                                                           s.add_group.color, doc().video_groups))
        mark_changed();
    if (audio_routing_editor_groups::show_edit_groups_dialog(s.edit_groups_dialog_open, doc().video_groups,
                                                             doc().sdi_channels, s.reorder.group_id, s.reorder.open))
        mark_changed();
    // Copied after the Edit dialog ran, so a reorder opened there shows in this frame.
    const std::optional<platform::Uuid> reorder_group = s.reorder.group_id;
    if (audio_routing_editor_groups::show_reorder_group_channels_dialog(s.reorder.open, reorder_group,
                                                                        doc().video_groups, doc().sdi_channels))
        mark_changed();
}

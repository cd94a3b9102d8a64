#include "app/about/about_windows.hpp"
#include "app/app.hpp"
#include "app/buzz_out/buzz_out_windows.hpp"
#include "app/ui/central_panel.hpp"
#include "app/ui/commands.hpp"
#include "app/ui/dialogs.hpp"
#include "app/ui/group_windows.hpp"
#include "app/ui/menus.hpp"
#include "app/ui/routing_results_window.hpp"
#include "app/ui/shortcuts.hpp"
#include "app/ui/status_bar.hpp"
#include "app/updater/update_window.hpp"
#include "imgui.h"
#include "imgui_internal.h"

namespace app {

namespace {

// What comes before any window draws: results of background work, timers, shortcuts and
// the window's close request.
void take_frame_input(KorvoTumletApp& app, platform::FrameContext& frame, const ui::FrameServices& services) {
    app.poll_update_channels();

    // A frame drawn exactly at the deadline still shows the notification.
    app.notification.expire(app.services.clock->now_monotonic());
    // Drawn again just after the deadline, when no input comes, to take it away.
    if (app.notification.deadline) frame.wake_by(*app.notification.deadline + std::chrono::milliseconds(1));

    for (ui::Command command : ui::take_fired_shortcuts()) ui::run_command(app, services, command);

    // Taken before any window draws, so a text field never reverts its text on it.
    if (ui::take_escape()) ui::close_window_on_escape(app);

    // The only way out with unsaved changes is the Unsaved Changes dialog.
    if (frame.viewport->close_requested() && app.has_unsaved_changes) {
        app.unsaved_dialog_open = true;
        frame.viewport->cancel_close();
    }
}

// The region between the menu bar and the status bar. The status bar's strip is left out,
// so the editor's last rows and scroll bars stay reachable.
void central_region(KorvoTumletApp& app) {
    auto* viewport = static_cast<ImGuiViewportP*>(ImGui::GetMainViewport());
    ImRect area = viewport->GetBuildWorkRect();
    area.Max.y = ImMax(area.Min.y, area.Max.y - ui::status_bar_height());
    ImGui::SetNextWindowPos(area.Min);
    ImGui::SetNextWindowSize(area.GetSize());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // Stays behind every window, even when clicked.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    const bool visible = ImGui::Begin("##central_panel", nullptr, flags);
    ImGui::PopStyleVar(2);
    if (visible) ui::central_panel(app);
    ImGui::End();
}

}  // namespace

void KorvoTumletApp::draw_frame(platform::FrameContext& frame) {
    const ui::FrameServices services_of_frame{frame.gui, frame.viewport};
    take_frame_input(*this, frame, services_of_frame);

    // Every window of the program, in drawing order; each draws only while it is open.
    ui::top_panel(*this, services_of_frame);
    central_region(*this);
    ui::routing_results_window(*this);
    buzz_out::buzz_out_windows(*this);
    about::about_windows(*this, frame.gui);
    updater::show_update_window(*this);  // last of the hosted windows; Escape leaves it open
    ui::new_configuration_dialog(*this);
    ui::rename_configuration_dialog(*this);
    ui::edit_author_dialog(*this);
    ui::unsaved_changes_dialog(*this, *frame.viewport);
    ui::status_bar(*this, routing_is_complete());
    // After the status bar, so a change made here shows there from the next frame.
    ui::add_group_window(*this);
    ui::edit_groups_window(*this);
    ui::reorder_group_channels_window(*this);
}

}  // namespace app

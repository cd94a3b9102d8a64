#include "app/app.hpp"

#include "audio_routing_editor/group_edit_windows.hpp"
#include "imgui_internal.h"

namespace {

const ImGuiStyle& style_of(ImGuiContext* gui) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(gui);
    const ImGuiStyle& s = ImGui::GetStyle();
    ImGui::SetCurrentContext(previous);
    return s;
}

}  // namespace

KorvoTumletApp::KorvoTumletApp(platform::CreationContext& cc)
    : services(cc.services),
      config(RoutingConfiguration::make_default(*cc.services.clock)),
      startup_visuals(Visuals::capture(style_of(cc.gui))) {
    visuals_dark = startup_visuals.dark;
}

KorvoTumletApp::~KorvoTumletApp() = default;

void KorvoTumletApp::replace_document(RoutingConfiguration header, DocumentLists lists) {
    config = std::move(header);
    madi_channels = std::move(lists.madi_channels);
    dante_channels = std::move(lists.dante_channels);
    waves_channels = std::move(lists.waves_channels);
    milan_channels = std::move(lists.milan_channels);
    aes_channels = std::move(lists.aes_channels);
    embedded_channels = std::move(lists.embedded_channels);
    sdi_channels = std::move(lists.sdi_channels);
    video_groups = std::move(lists.video_groups);
    ++document_revision;

    // State that pointed into the old document must not act on the new one.
    group_number_edit.reset();
    buzz_out_assignments.clear();
    buzz_out_index = 0;
    buzz_out_window_open = false;
    buzz_out_summary_open = false;
    buzz_out_complete_dialog_open = false;
    reorder_group_id.reset();
    reorder_dialog_open = false;
    // A text field still active would write its buffer into the new document.
    if (ImGui::GetCurrentContext()) {
        ImGui::ClearActiveID();
        audio_routing_editor::clear_rename_group_state();
    }
}

/*
 * Constructs and tears down the application object and holds its routing-check and
 * document-replacement methods.
 */
#include "app/app.hpp"

#include "audio_routing_editor/group_edit_windows.hpp"
#include "imgui_internal.h"

namespace app {

namespace {

// Switches ImGui to the given context, reads its style and switches back, so the reference points
// into that context's style rather than the current one's.
const ImGuiStyle& style_of(ImGuiContext* gui) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(gui);
    const ImGuiStyle& s = ImGui::GetStyle();
    ImGui::SetCurrentContext(previous);
    return s;
}

}  // namespace

KorvoTumletApp::KorvoTumletApp(platform::CreationContext& cc, app::updater::UpdateWorkers& updates)
    : services(cc.services),
      update_workers(updates),
      startup_visuals(Visuals::capture(style_of(cc.gui))),
      document_(new_document(*cc.services.clock)) {
    visuals_dark = startup_visuals.dark;
}

// Quitting asks a running installation to stop and waits a bounded time for it.
KorvoTumletApp::~KorvoTumletApp() { stop_update_install(); }

std::vector<std::string> KorvoTumletApp::routing_check() const { return edit::routing_check(doc()); }

// The cache is keyed on document_revision, so repeated calls between edits reuse one result.
bool KorvoTumletApp::routing_is_complete() { return routing_status_cache.is_clean(doc(), document_revision); }

void KorvoTumletApp::replace_document(Document document) {
    document_ = std::move(document);
    // The session and revision are reset so every cache keyed on them rebuilds for the new
    // document.
    session_ = DocumentSession{};
    ++document_revision;
    // A text field still active would write its buffer into the new document.
    if (ImGui::GetCurrentContext()) audio_routing_editor::forget_active_widgets();
}

}  // namespace app

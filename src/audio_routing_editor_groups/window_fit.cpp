/*
 * Keeps a countdown of three frames in the current window's state storage, reset whenever the
 * window appears. While it runs it sets the height to 0 so ImGui refits it, and the width is left
 * unchanged.
 */
#include "audio_routing_editor_groups/window_fit.hpp"

#include "imgui.h"

namespace audio_routing_editor_groups {

void fit_height_while_appearing() {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID key = ImGui::GetID("##fit_frames");
    if (ImGui::IsWindowAppearing()) storage->SetInt(key, 3);
    const int left = storage->GetInt(key, 0);
    if (left <= 0) return;
    storage->SetInt(key, left - 1);
    ImGui::SetWindowSize(ImVec2(ImGui::GetWindowWidth(), 0.0f));
}

}  // namespace audio_routing_editor_groups

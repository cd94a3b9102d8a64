/*
 * Draws a frame around whatever is drawn while the object lives. The constructor records the
 * cursor as the frame's origin, opens an outer group, moves the cursor in by the margin and opens
 * an inner group. The destructor closes the inner group, outlines from the origin to the inner box
 * plus the margin, reserves the bottom margin and closes the outer group. Because of these nested
 * groups, construction and destruction must happen in the same window, in proper order with other
 * groups.
 */
#include "audio_routing_editor_groups/group_frame.hpp"

namespace audio_routing_editor_groups {

namespace {
constexpr float kMargin = 6.0f;
}

GroupFrame::GroupFrame() : origin_(ImGui::GetCursorScreenPos()) {
    ImGui::BeginGroup();
    ImGui::SetCursorScreenPos(ImVec2(origin_.x + kMargin, origin_.y + kMargin));
    ImGui::BeginGroup();
}

GroupFrame::~GroupFrame() {
    ImGui::EndGroup();
    const ImVec2 inner_max = ImGui::GetItemRectMax();
    const ImVec2 max(inner_max.x + kMargin, inner_max.y + kMargin);
    ImGui::GetWindowDrawList()->AddRect(origin_, max, ImGui::GetColorU32(ImGuiCol_Border),
                                        ImGui::GetStyle().ChildRounding);
    // Reserve the margin below and to the right as part of the outer group.
    ImGui::SetCursorScreenPos(ImVec2(origin_.x, inner_max.y));
    // Example: origin (10,10) and inner max (110,50) give a rectangle to (116,56). The Dummy at
    // (10,50), size (106,6), makes the outer group include the right and bottom margins.
    ImGui::Dummy(ImVec2(max.x - origin_.x, kMargin));
    ImGui::EndGroup();
}

}  // namespace audio_routing_editor_groups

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

/*
 * Draws the windows' separator line with spacing split around it, and reports the height that
 * costs.
 */
#include "sorlet/about_page/separator.hpp"

#include "imgui.h"

namespace sorlet::about_page {

void separator() {
    ImGui::Dummy(ImVec2(0, kSeparatorSpacing / 2));
    ImGui::Separator();
    ImGui::Dummy(ImVec2(0, kSeparatorSpacing / 2));
}

float separator_height() { return kSeparatorSpacing + 3 * ImGui::GetStyle().ItemSpacing.y; }

}  // namespace sorlet::about_page

/*
 * Draws text that acts as a link. An invisible button sized to the text takes the click and the
 * hover. The text, and an underline while hovered, are then drawn over that button on the window's
 * draw list, in the chosen face.
 */
#include "sorlet/about_page/hyperlink.hpp"

#include <string>

#include "imgui.h"

namespace sorlet::about_page {

bool hyperlink(std::string_view id, std::string_view text, ImFont* font) {
    if (font) ImGui::PushFont(font);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    ImVec2 size = ImGui::CalcTextSize(begin, end);
    // Taken before the button moves the cursor on, so the text and underline land on the button's
    // own area.
    ImVec2 pos = ImGui::GetCursorScreenPos();
    std::string button_id = "##link_" + std::string(id);
    // Empty text still gets a button 1 pixel wide, since ImGui's invisible button takes no zero
    // size.
    bool clicked = ImGui::InvisibleButton(button_id.c_str(), ImVec2(size.x > 0 ? size.x : 1, size.y));
    bool hovered = ImGui::IsItemHovered();
    ImU32 colour = ImGui::GetColorU32(hovered ? ImGuiCol_ButtonHovered : ImGuiCol_ButtonActive);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddText(pos, colour, begin, end);
    if (hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        draw->AddLine(ImVec2(pos.x, pos.y + size.y), ImVec2(pos.x + size.x, pos.y + size.y), colour);
    }
    if (font) ImGui::PopFont();
    return clicked;
}

}  // namespace sorlet::about_page

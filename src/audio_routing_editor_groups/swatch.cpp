#include "audio_routing_editor_groups/swatch.hpp"

namespace audio_routing_editor_groups {

ImU32 to_imgui_color(RgbColor color) { return IM_COL32(color.r, color.g, color.b, 255); }

void outline_inside(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 color, float rounding, float thickness) {
    const float h = thickness * 0.5f;
    draw->AddRect(ImVec2(min.x + h, min.y + h), ImVec2(max.x - h, max.y - h), color, rounding, 0, thickness);
}

void paint_square(ImVec2 min, ImVec2 max, RgbColor color, float rounding, ImU32 outline_color, float outline) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(min, max, to_imgui_color(color), rounding);
    if (outline > 0.0f) outline_inside(draw, min, max, outline_color, rounding, outline);
}

bool color_swatch(const char* id, RgbColor color, ImVec2 size, float rounding, ImU32 outline_color, float outline) {
    const bool clicked = ImGui::InvisibleButton(id, size);
    paint_square(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), color, rounding, outline_color, outline);
    return clicked;
}

void color_square(RgbColor color, ImVec2 size, float rounding, ImU32 outline_color, float outline) {
    ImGui::Dummy(size);
    paint_square(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), color, rounding, outline_color, outline);
}

}  // namespace audio_routing_editor_groups

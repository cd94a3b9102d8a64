/*
 * Paints a filled square on the current window's draw list, with an optional outline stroked
 * wholly inside its bounds.
 */
#include "widgets/colour_square.hpp"

namespace widgets {

void outline_inside(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 color, float rounding, float thickness) {
    // Each edge moves in by half the stroke so the whole stroke stays inside. With thickness 2, a
    // square from 0 to 10 is stroked along 1 to 9.
    const float h = thickness * 0.5f;
    draw->AddRect(ImVec2(min.x + h, min.y + h), ImVec2(max.x - h, max.y - h), color, rounding, 0, thickness);
}

void paint_square(ImVec2 min, ImVec2 max, ImU32 fill, float rounding, ImU32 outline_color, float outline) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(min, max, fill, rounding);
    if (outline > 0.0f) outline_inside(draw, min, max, outline_color, rounding, outline);
}

}  // namespace widgets

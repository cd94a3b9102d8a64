#pragma once
#include "imgui.h"

// A filled colour square with an optional outline, for an item laid out by the caller.
namespace widgets {

// An outline of `thickness` drawn on the inside of [min, max] (ImGui strokes on the edge).
void outline_inside(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 color, float rounding, float thickness);

// The colour square itself over [min, max] of the current window. `outline` of 0 draws none.
void paint_square(ImVec2 min, ImVec2 max, ImU32 fill, float rounding, ImU32 outline_color, float outline);

}  // namespace widgets

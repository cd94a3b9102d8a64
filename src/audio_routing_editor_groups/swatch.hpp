#pragma once
#include "audio_routing_model/video_channel.hpp"
#include "imgui.h"

namespace audio_routing_editor_groups {

ImU32 to_imgui_color(RgbColor color);

// An outline of `thickness` drawn on the inside of [min, max] (ImGui strokes on the edge).
void outline_inside(ImDrawList* draw, ImVec2 min, ImVec2 max, ImU32 color, float rounding, float thickness);

// The colour square itself over [min, max] of the current window, for an item laid out by
// the caller. `outline` of 0 draws none.
void paint_square(ImVec2 min, ImVec2 max, RgbColor color, float rounding, ImU32 outline_color, float outline);

// A clickable colour square; returns true when clicked. `outline` of 0 draws none.
bool color_swatch(const char* id, RgbColor color, ImVec2 size, float rounding, ImU32 outline_color = 0,
                  float outline = 0.0f);

// A display-only colour square with an inside outline.
void color_square(RgbColor color, ImVec2 size, float rounding, ImU32 outline_color, float outline);

}  // namespace audio_routing_editor_groups

#pragma once
#include "audio_routing_model/video_channel.hpp"
#include "imgui.h"

namespace audio_routing_editor_groups {

ImU32 to_imgui_color(RgbColor color);

// A clickable colour square; returns true when clicked. `outline` of 0 draws none.
bool color_swatch(const char* id, RgbColor color, ImVec2 size, float rounding, ImU32 outline_color = 0,
                  float outline = 0.0f);

// A display-only colour square with an inside outline.
void color_square(RgbColor color, ImVec2 size, float rounding, ImU32 outline_color, float outline);

}  // namespace audio_routing_editor_groups

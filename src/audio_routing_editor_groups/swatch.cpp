/*
 * Both helpers reserve an item and then paint a square over the item's rectangle with
 * widgets::paint_square. color_swatch uses an invisible button, so it takes clicks and returns
 * them; color_square uses a Dummy that only reserves space.
 */
#include "audio_routing_editor_groups/swatch.hpp"

#include "widgets/colour_square.hpp"

namespace audio_routing_editor_groups {

// Alpha is always fully opaque.
ImU32 to_imgui_color(RgbColor color) { return IM_COL32(color.r, color.g, color.b, 255); }

bool color_swatch(const char* id, RgbColor color, ImVec2 size, float rounding, ImU32 outline_color, float outline) {
    const bool clicked = ImGui::InvisibleButton(id, size);
    widgets::paint_square(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), to_imgui_color(color), rounding,
                          outline_color, outline);
    return clicked;
}

void color_square(RgbColor color, ImVec2 size, float rounding, ImU32 outline_color, float outline) {
    ImGui::Dummy(size);
    widgets::paint_square(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), to_imgui_color(color), rounding,
                          outline_color, outline);
}

}  // namespace audio_routing_editor_groups

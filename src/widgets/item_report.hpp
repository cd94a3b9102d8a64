#pragma once
#include <cstdint>
#include <string_view>

#include "imgui.h"

// What the test hooks see of items ImGui does not describe itself: the shown text of
// painted labels and entries, the colour of coloured ones. Nothing is done without hooks.
namespace widgets {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    ImU32 u32() const { return IM_COL32(r, g, b, 255); }
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The last item drawn has no identifier (text, image): it is reported as an item of its
// own, identified and described by `text`.
void report_text_item(std::string_view text);

// The item `id` is described by `text`, with the last item's status flags.
void report_item(ImGuiID id, std::string_view text);

// The last item (a widget with an identifier) is described by `text`.
void report_last_item(std::string_view text);

// The item reported just before is drawn in this colour: "color RRGGBB".
void report_colour(Rgb colour);

}  // namespace widgets

/*
 * Measures label text and draws a text label that can be clicked. The label claims its own item
 * box at the cursor, takes clicks and hover through ImGui's button behaviour, and draws its text
 * in the given colour.
 */
#include "app/ui/widgets.hpp"

#include <string>

#include "imgui_internal.h"

namespace shell {

float label_width(std::string_view text) { return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x; }

bool clickable_label(std::string_view text, Rgb colour) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const ImGuiID id = window->GetID(begin, end);
    const ImVec2 size = ImGui::CalcTextSize(begin, end);
    ImVec2 pos = window->DC.CursorPos;
    // The baseline offset lines the text up with framed widgets on the same line.
    pos.y += window->DC.CurrLineTextBaseOffset;
    const ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    // The cursor advances before ItemAdd. When ItemAdd reports the item clipped, nothing is drawn
    // and no click is tested.
    ImGui::ItemSize(size, 0.0f);
    if (!ImGui::ItemAdd(bb, id)) return false;
    bool hovered = false, held = false;
    const bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);
    if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    window->DrawList->AddText(bb.Min, colour.u32(), begin, end);
    ImGuiContext& g = *GImGui;
    if (g.TestEngineHookItems) {
        // The test engine macro needs a NUL-terminated text, which a string_view does not promise.
        const std::string copy(text);
        IMGUI_TEST_ENGINE_ITEM_INFO(id, copy.c_str(), g.LastItemData.StatusFlags);
        IMGUI_TEST_ENGINE_LOG("color %02X%02X%02X", colour.r, colour.g, colour.b);
    }
    return pressed;
}

}  // namespace shell

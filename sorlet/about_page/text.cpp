/*
 * Draws unformatted text with an optional face and wrap. When the test engine hooks items, it also
 * registers the text as an item, with an id hashed from the text on the current id stack.
 */
#include "sorlet/about_page/text.hpp"

#include <string>

#include "imgui.h"
#include "imgui_internal.h"

namespace sorlet::about_page {

void text(std::string_view s, ImFont* font, bool wrap) {
    if (font) ImGui::PushFont(font);
    if (wrap) ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(s.data(), s.data() + s.size());
    if (wrap) ImGui::PopTextWrapPos();
    if (font) ImGui::PopFont();
    ImGuiContext& g = *GImGui;
    if (!g.TestEngineHookItems) return;
    const ImGuiID id = ImGui::GetID(s.data(), s.data() + s.size());
    // A copy, because the string view need not end in a null, while the item info takes a C
    // string.
    const std::string copy(s);
    IMGUI_TEST_ENGINE_ITEM_ADD(id, g.LastItemData.Rect, nullptr);
    IMGUI_TEST_ENGINE_ITEM_INFO(id, copy.c_str(), 0);
}

}  // namespace sorlet::about_page

/*
 * Passes the text and colours of items to the toolkit's test-engine hooks, and does nothing unless
 * hooks are active. Text items get an identifier hashed from their text in the current ID scope.
 */
#include "widgets/item_report.hpp"

#include <string>

#include "imgui_internal.h"

namespace widgets {

void report_text_item(std::string_view text) {
    // The test-engine macros refer to a local named g, so this reference is needed.
    ImGuiContext& g = *GImGui;
    if (!g.TestEngineHookItems) return;
    const ImGuiID id = ImGui::GetID(text.data(), text.data() + text.size());
    // The hook takes a null-terminated string, which a string_view need not end with.
    const std::string copy(text);
    IMGUI_TEST_ENGINE_ITEM_ADD(id, g.LastItemData.Rect, nullptr);
    IMGUI_TEST_ENGINE_ITEM_INFO(id, copy.c_str(), 0);
}

void report_item(ImGuiID id, std::string_view text) {
    ImGuiContext& g = *GImGui;
    if (!g.TestEngineHookItems) return;
    const std::string copy(text);
    // The status flags are always the last item's, even when `id` names another item.
    IMGUI_TEST_ENGINE_ITEM_INFO(id, copy.c_str(), g.LastItemData.StatusFlags);
}

void report_last_item(std::string_view text) { report_item(GImGui->LastItemData.ID, text); }

void report_colour(Rgb colour) {
    ImGuiContext& g = *GImGui;
    IMGUI_TEST_ENGINE_LOG("color %02X%02X%02X", colour.r, colour.g, colour.b);
}

}  // namespace widgets

/*
 * Small ImGui helpers for text, buttons, tooltips, line wrapping and a bordered frame; several of
 * them report their items to the ImGui test engine when its hooks are active. text_button creates
 * the button with only an identifier and paints the text itself, so text containing "##" is shown
 * in full. GroupFrame is a scope object. Its constructor moves the cursor in by the margin and
 * begins a group, optionally narrowing the window's work rectangle. Its destructor restores that
 * width, draws the border around the group and reserves the frame's area.
 */
#include "audio_routing_editor/widgets.hpp"

#include <algorithm>
#include <string>

#include "imgui_internal.h"

namespace audio_routing_editor::ui {
namespace {

// The gap on every side between the border and the content.
constexpr float kFrameMargin = 6.0f;

// Text items have no identifier, so ImGui does not report them; tests need to see them.
void report_last_text(std::string_view text) {
    ImGuiContext& g = *GImGui;
    if (!g.TestEngineHookItems) return;
    // The ID is hashed from the text within the current ID stack. The copy gives the info call a
    // terminated string, which a string_view may lack.
    const ImGuiID id = ImGui::GetID(text.data(), text.data() + text.size());
    const std::string copy(text);
    IMGUI_TEST_ENGINE_ITEM_ADD(id, g.LastItemData.Rect, nullptr);
    IMGUI_TEST_ENGINE_ITEM_INFO(id, copy.c_str(), 0);
}

}  // namespace

void label(std::string_view text) {
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    report_last_text(text);
}

void coloured_label(std::string_view text, Rgb colour) {
    {
        StyleColorScope c(ImGuiCol_Text, colour.u32());
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
    report_last_text(text);
    ImGuiContext& g = *GImGui;
    IMGUI_TEST_ENGINE_LOG("color %02X%02X%02X", colour.r, colour.g, colour.b);
}

bool text_button(const char* id, std::string_view text, ImVec2 size, std::optional<ImU32> fill) {
    // The same fill is pushed for normal, hovered and active, so pressing never changes the
    // colour. The colours are popped right after the Button call.
    if (fill) {
        ImGui::PushStyleColor(ImGuiCol_Button, *fill);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, *fill);
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, *fill);
    }
    const bool pressed = ImGui::Button(id, size);
    if (fill) ImGui::PopStyleColor(3);

    // Drawn apart from the widget: the toolkit's label rendering would end the text at "##".
    ImGuiContext& g = *GImGui;
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImRect r = g.LastItemData.Rect;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const ImVec2 text_size = ImGui::CalcTextSize(begin, end);
    const ImVec2 from(r.Min.x + style.FramePadding.x, r.Min.y + style.FramePadding.y);
    const ImVec2 to(r.Max.x - style.FramePadding.x, r.Max.y - style.FramePadding.y);
    // The text is clipped to the button's frame minus its padding and placed with the style's
    // button alignment.
    ImGui::RenderTextClippedEx(ImGui::GetWindowDrawList(), from, to, begin, end, &text_size, style.ButtonTextAlign,
                               &r);
    if (g.TestEngineHookItems) {
        const std::string copy(text);
        IMGUI_TEST_ENGINE_ITEM_INFO(g.LastItemData.ID, copy.c_str(), g.LastItemData.StatusFlags);
    }
    return pressed;
}

void hover_text(std::string_view text) {
    if (ImGui::BeginItemTooltip()) {
        label(text);
        ImGui::EndTooltip();
    }
}

void wrap_before(float item_width) {
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    // Stays on the same line only if the previous item's right edge, plus spacing, plus the width
    // fits. For example, an edge at 300, spacing 8 and width 100 against a right edge of 400 gives
    // 408, so the item wraps.
    if (ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + item_width <= right) ImGui::SameLine();
}

GroupFrame::GroupFrame(bool fill_width) : start_(ImGui::GetCursorScreenPos()), fill_(fill_width) {
    if (fill_) {
        // The frame takes the width of the region; its content stops short of the right
        // margin (separators and full-width items included).
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        // The full right edge is kept, so the destructor can stretch the border to it.
        right_ = window->WorkRect.Max.x;
        window->WorkRect.Max.x -= kFrameMargin;
        window->ContentRegionRect.Max.x -= kFrameMargin;
    }
    ImGui::SetCursorScreenPos(ImVec2(start_.x + kFrameMargin, start_.y + kFrameMargin));
    ImGui::BeginGroup();
}

GroupFrame::~GroupFrame() {
    ImGui::EndGroup();
    if (fill_) {
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        // Restores exactly what the constructor removed; this must pair with a fill-width
        // constructor call.
        window->WorkRect.Max.x += kFrameMargin;
        window->ContentRegionRect.Max.x += kFrameMargin;
    }
    const ImVec2 inner_max = ImGui::GetItemRectMax();
    // The border reaches the wider of the content plus margin and the saved right edge.
    const ImVec2 max(std::max(inner_max.x + kFrameMargin, right_), inner_max.y + kFrameMargin);
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::GetWindowDrawList()->AddRect(start_, max, ImGui::GetColorU32(ImGuiCol_Border), style.FrameRounding);
    ImGui::SetCursorScreenPos(start_);
    // The cursor is reset to the start and a Dummy reserves the whole frame, so the items that
    // follow go below the border.
    ImGui::Dummy(ImVec2(max.x - start_.x, max.y - start_.y));
}

}  // namespace audio_routing_editor::ui

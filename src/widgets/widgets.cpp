/*
 * Helpers that draw user text by painting it beside the toolkit's widgets rather than passing it
 * as a widget label, so "##" and "%" are shown as typed, then report each item to the test hooks.
 * Custom items are laid out with the toolkit's internal item calls. GroupFrame frames whatever is
 * drawn between its constructor and destructor.
 */
#include "widgets/widgets.hpp"

#include <algorithm>
#include <cstring>

#include "imgui_internal.h"

namespace widgets {
namespace {

// The gap in pixels between a GroupFrame's border and its content, on each side.
constexpr float kFrameMargin = 6.0f;

}  // namespace

void label(std::string_view text) {
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    report_text_item(text);
}

void coloured_label(std::string_view text, Rgb colour) {
    {
        // The braces pop the colour right after the text is drawn, so the following items keep the
        // theme's text colour.
        StyleColorScope c(ImGuiCol_Text, colour.u32());
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
    report_text_item(text);
    report_colour(colour);
}

// The pushes and the PopStyleColor(3) must match in count: three colours are pushed only when
// `fill` is set, and three are popped only then.
bool text_button(const char* id, std::string_view text, ImVec2 size, std::optional<ImU32> fill) {
    if (fill) {
        ImGui::PushStyleColor(ImGuiCol_Button, *fill);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, *fill);
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, *fill);
    }
    // `id` is normally a "##" handle, so the button draws no label of its own; the text is painted
    // next.
    const bool pressed = ImGui::Button(id, size);
    if (fill) ImGui::PopStyleColor(3);

    // Drawn apart from the widget: the toolkit's label rendering would end the text at "##".
    ImGuiContext& g = *GImGui;
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImRect r = g.LastItemData.Rect;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const ImVec2 text_size = ImGui::CalcTextSize(begin, end);
    // The text area is the button's rectangle less the frame padding on each side, aligned by the
    // style's ButtonTextAlign and clipped to the whole button.
    const ImVec2 from(r.Min.x + style.FramePadding.x, r.Min.y + style.FramePadding.y);
    const ImVec2 to(r.Max.x - style.FramePadding.x, r.Max.y - style.FramePadding.y);
    ImGui::RenderTextClippedEx(ImGui::GetWindowDrawList(), from, to, begin, end, &text_size, style.ButtonTextAlign, &r);
    report_last_item(text);
    return pressed;
}

float label_width(std::string_view text) { return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x; }

std::string shortened(std::string_view text, float width) {
    if (label_width(text) <= width) return std::string(text);
    constexpr std::string_view kEllipsis = "\u2026";
    // The toolkit's own measure stops before the first character that would pass the width,
    // on a character boundary.
    const char* fits = text.data();
    // The maximum width left for text is `width` less the ellipsis. If `width` is narrower than
    // the ellipsis, this is negative, `fits` stays at the start and the ellipsis alone is
    // returned. Example: width 100 with an ellipsis 10 wide keeps the longest beginning within 90.
    ImGui::GetFont()->CalcTextSizeA(ImGui::GetFontSize(), width - label_width(kEllipsis), 0.0f, text.data(),
                                    text.data() + text.size(), &fits);
    return std::string(text.data(), fits) + std::string(kEllipsis);
}

bool clickable_label(std::string_view text, Rgb colour) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // SkipItems is set for a collapsed or hidden window; nothing is laid out then.
    if (window->SkipItems) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // The identifier is hashed from the text, so two clickable labels with the same text in one ID
    // scope share it.
    const ImGuiID id = window->GetID(begin, end);
    const ImVec2 size = ImGui::CalcTextSize(begin, end);
    ImVec2 pos = window->DC.CursorPos;
    // The baseline offset lines the text up with framed widgets earlier on the same line.
    pos.y += window->DC.CurrLineTextBaseOffset;
    const ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    ImGui::ItemSize(size, 0.0f);
    // ItemAdd is false when the box is clipped: the label is neither drawn nor reported and
    // returns false.
    if (!ImGui::ItemAdd(bb, id)) return false;
    bool hovered = false, held = false;
    const bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);
    // Hovering changes only the pointer; the text keeps its colour.
    if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    window->DrawList->AddText(bb.Min, colour.u32(), begin, end);
    report_item(id, text);
    report_colour(colour);
    return pressed;
}

bool text_selectable(std::string_view text, bool selected) {
    // Where the selectable puts its own label; its item box reaches into the spacing around.
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return false;
    // The position is taken before Selectable moves the cursor; every entry uses the "##entry"
    // identifier, so entries are told apart only by the caller's ID stack.
    const ImVec2 at(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
    // A height of 0 lets the selectable take the line height; the width is the text's own.
    const bool picked = ImGui::Selectable("##entry", selected, 0, ImVec2(label_width(text), 0.0f));
    window->DrawList->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), text.data(), text.data() + text.size());
    report_last_item(text);
    return picked;
}

bool begin_combo(const char* id_text, const char* preview) {
    // BeginCombo hashes its label the same way, so this identifier matches the combo's.
    const ImGuiID id = ImGui::GetID(id_text);
    // The draw list, position and width are read before BeginCombo: once the combo is open, its
    // popup becomes the current window.
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::CalcItemWidth();
    const bool open = ImGui::BeginCombo(id_text, "");
    const ImGuiStyle& style = ImGui::GetStyle();
    // The preview stops short of the arrow button, which is one frame height wide at the right
    // end.
    const ImVec2 max(at.x + width - ImGui::GetFrameHeight(), at.y + ImGui::GetFrameHeight());
    const ImRect clip(at, max);
    const ImVec2 from(at.x + style.FramePadding.x, at.y + style.FramePadding.y);
    ImGui::RenderTextClippedEx(draw, from, max, preview, preview + std::strlen(preview), nullptr, ImVec2(0.0f, 0.0f),
                               &clip);
    ImGuiContext& g = *GImGui;
    if (g.TestEngineHookItems) {
        report_item(id, id_text);
        IMGUI_TEST_ENGINE_LOG("preview %s", preview);
    }
    return open;
}

void hover_text(std::string_view text) {
    // EndTooltip is called only when BeginItemTooltip returned true.
    if (ImGui::BeginItemTooltip()) {
        label(text);
        ImGui::EndTooltip();
    }
}

void wrap_before(float item_width) {
    // The content region's right edge in screen coordinates. Example: last item ending at 300,
    // spacing 8, an item 80 wide and an edge at 400 give 388, so the item stays on the line.
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    if (ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + item_width <= right) ImGui::SameLine();
}

GroupFrame::GroupFrame(bool fill_width) : start_(ImGui::GetCursorScreenPos()), fill_(fill_width) {
    // Without `fill_width`, `right_` stays 0 and the frame's width follows its content alone.
    if (fill_) {
        // The frame takes the width of the region; its content stops short of the right
        // margin (separators and full-width items included).
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        right_ = window->WorkRect.Max.x;
        // Both rectangles shrink so full-width items and separators stop at the margin; the
        // destructor widens them by the same amount.
        window->WorkRect.Max.x -= kFrameMargin;
        window->ContentRegionRect.Max.x -= kFrameMargin;
    }
    ImGui::SetCursorScreenPos(ImVec2(start_.x + kFrameMargin, start_.y + kFrameMargin));
    // The group makes the content one item, whose rectangle the destructor reads.
    ImGui::BeginGroup();
}

GroupFrame::~GroupFrame() {
    ImGui::EndGroup();
    if (fill_) {
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        window->WorkRect.Max.x += kFrameMargin;
        window->ContentRegionRect.Max.x += kFrameMargin;
    }
    // After EndGroup the last item is the group, so this is the content's lower right corner.
    const ImVec2 inner_max = ImGui::GetItemRectMax();
    // Example: content ending at x = 200 gives 206; with `fill_width` and a region edge at 400 the
    // frame reaches 400.
    const ImVec2 max(std::max(inner_max.x + kFrameMargin, right_), inner_max.y + kFrameMargin);
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::GetWindowDrawList()->AddRect(start_, max, ImGui::GetColorU32(ImGuiCol_Border), style.FrameRounding);
    ImGui::SetCursorScreenPos(start_);
    // The cursor goes back to the start, and a dummy the frame's full size advances layout past
    // it, margins included.
    ImGui::Dummy(ImVec2(max.x - start_.x, max.y - start_.y));
}

}  // namespace widgets

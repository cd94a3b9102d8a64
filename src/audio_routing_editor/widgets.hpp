#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "imgui.h"

// Small drawing helpers of the editor: RAII scopes for ImGui's push/pop pairs, labels
// that the test hooks can see, hover texts, the group frame and the wrapped row.
namespace audio_routing_editor::ui {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    ImU32 u32() const { return IM_COL32(r, g, b, 255); }
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class IdScope {
public:
    explicit IdScope(const char* text) { ImGui::PushID(text); }
    explicit IdScope(std::string_view text) { ImGui::PushID(text.data(), text.data() + text.size()); }
    explicit IdScope(int n) { ImGui::PushID(n); }
    ~IdScope() { ImGui::PopID(); }
    IdScope(const IdScope&) = delete;
    IdScope& operator=(const IdScope&) = delete;
};

class StyleColorScope {
public:
    StyleColorScope(ImGuiCol idx, ImU32 col) { ImGui::PushStyleColor(idx, col); }
    ~StyleColorScope() { ImGui::PopStyleColor(); }
    StyleColorScope(const StyleColorScope&) = delete;
    StyleColorScope& operator=(const StyleColorScope&) = delete;
};

class StyleVarScope {
public:
    StyleVarScope(ImGuiStyleVar idx, ImVec2 v) { ImGui::PushStyleVar(idx, v); }
    StyleVarScope(ImGuiStyleVar idx, float v) { ImGui::PushStyleVar(idx, v); }
    ~StyleVarScope() { ImGui::PopStyleVar(); }
    StyleVarScope(const StyleVarScope&) = delete;
    StyleVarScope& operator=(const StyleVarScope&) = delete;
};

class FontScope {
public:
    explicit FontScope(ImFont* font) { ImGui::PushFont(font); }
    ~FontScope() { ImGui::PopFont(); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;
};

class DisabledScope {
public:
    explicit DisabledScope(bool disabled) { ImGui::BeginDisabled(disabled); }
    ~DisabledScope() { ImGui::EndDisabled(); }
    DisabledScope(const DisabledScope&) = delete;
    DisabledScope& operator=(const DisabledScope&) = delete;
};

// A plain label; never a format string. Reported to the test hooks under its text.
void label(std::string_view text);
// A label in the given colour; the test hooks also get the colour as "color RRGGBB".
void coloured_label(std::string_view text, Rgb colour);

// A button that shows `text` exactly as it is: never parsed as a label, so "##" or "%" in a
// user's text are shown too. `id` is the button's identifier ("##handle"). With `fill` the
// button keeps that colour under the pointer and while pressed. Reported to the test hooks
// under its text.
bool text_button(const char* id, std::string_view text, ImVec2 size, std::optional<ImU32> fill = std::nullopt);

// Hover text of the last item (the toolkit's tooltip delay applies).
void hover_text(std::string_view text);

// A "horizontal row" whose items are centred vertically: call before a plain label that
// follows framed widgets on the same line.
inline void centre_label_in_row() { ImGui::AlignTextToFramePadding(); }

// Items left to right that continue on a new line when the region is too narrow: call
// before each item after the first, with the item's width.
void wrap_before(float item_width);

// The toolkit's group frame: inner margin 6 on every side, the theme's border stroke and
// frame rounding, no fill. Content drawn during the scope's lifetime is framed; with
// `fill_width` the frame spans the region's width and keeps its content inside the margin.
class GroupFrame {
public:
    explicit GroupFrame(bool fill_width = false);
    ~GroupFrame();
    GroupFrame(const GroupFrame&) = delete;
    GroupFrame& operator=(const GroupFrame&) = delete;

private:
    ImVec2 start_;
    bool fill_ = false;
    float right_ = 0;
};

}  // namespace audio_routing_editor::ui

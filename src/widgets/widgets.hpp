#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "imgui.h"
#include "widgets/item_report.hpp"
#include "widgets/scopes.hpp"

// The program's drawing helpers: labels, buttons and entries that show user text as it is
// and that the test hooks can see, hover texts, the group frame and the wrapped row.
namespace widgets {

// A plain label; never a format string. Reported to the test hooks under its text.
void label(std::string_view text);
// A label in the given colour; the test hooks also get the colour as "color RRGGBB".
void coloured_label(std::string_view text, Rgb colour);

// A button that shows `text` exactly as it is: never parsed as a label, so "##" or "%" in a
// user's text are shown too. `id` is the button's identifier ("##handle"). With `fill` the
// button keeps that colour under the pointer and while pressed. Reported to the test hooks
// under its text.
bool text_button(const char* id, std::string_view text, ImVec2 size, std::optional<ImU32> fill = std::nullopt);

// A label that reacts to clicks like a button; true on the frame it was clicked. Reported
// to the test hooks with its text and, like coloured_label, its colour.
bool clickable_label(std::string_view text, Rgb colour);

// Width a label of this text takes.
float label_width(std::string_view text);

// `text` as it is where it fits `width`; else its longest beginning that fits with an
// ellipsis ("\u2026") after it, or the ellipsis alone.
std::string shortened(std::string_view text, float width);

// A selectable entry (of a combo or a menu) showing user text: the text is painted, never
// used as a label, and reported to the test hooks under itself. Closes its popup on click
// like any selectable.
bool text_selectable(std::string_view text, bool selected = false);

// A combo found by the test hooks under its identifier text. The preview may be a user's
// text: it is drawn apart, since the toolkit would end it at "##". The hooks see it as
// "preview {text}". Ends with ImGui::EndCombo when true.
bool begin_combo(const char* id_text, const char* preview);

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

}  // namespace widgets

/*
 * Draws the status bar as a side bar at the bottom of the main viewport, with a menu bar inside it
 * so its items sit in one row. The row has a left part (version, configuration name, author,
 * notification) and a right-hand group (file, routing indicator, saved state). The group is
 * measured first and placed flush right. The left part gets the room that remains: its
 * configuration name is shortened to fit, and anything still too wide is clipped there. Colours
 * come from the dark or light palette, chosen by app.visuals_dark.
 */
#include "app/ui/status_bar.hpp"

#include <fmt/format.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "app/ui/commands.hpp"
#include "app/ui/path_names.hpp"
#include "app/version.hpp"
#include "icon/icon.hpp"
#include "imgui_internal.h"
#include "platform/core/utf8.hpp"
#include "widgets/widgets.hpp"

namespace app::ui {

using edit::Icon;
using edit::icon_text;

namespace {

// One colour per coloured item; saved and routing_clean hold the same values in both palettes but
// stay separate fields.
struct Palette {
    widgets::Rgb notification, unsaved, saved, routing_clean, routing_issues;
};

constexpr Palette kDarkPalette{{52, 152, 219}, {255, 170, 0}, {80, 200, 120}, {80, 200, 120}, {180, 140, 0}};
constexpr Palette kLightPalette{{52, 152, 219}, {180, 90, 0}, {0, 120, 0}, {0, 120, 0}, {160, 120, 0}};

// Converts the style's text colour to bytes with rounding, e.g. 0.5 becomes 127.5 + 0.5 = 128, so
// the clickable author label looks like plain text. The clamp stops an out-of-range float from
// wrapping the byte.
widgets::Rgb text_colour() {
    const ImVec4 c = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    auto byte = [](float v) { return static_cast<std::uint8_t>(ImClamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.x), byte(c.y), byte(c.z)};
}

std::optional<std::string> file_label(const KorvoTumletApp& app) {
    // No file behind the document shows "New file". When current_file has no named last component
    // the result is nullopt, and the bar then shows no file label at all.
    if (!app.current_file) return "New file";
    const std::optional<std::string> name = last_component(*app.current_file);
    if (!name) return std::nullopt;
    // last_component returns raw bytes, so lossy_utf8 makes them displayable.
    return "File: " + platform::lossy_utf8(*name);
}

// Items of a row of the bar: each after the one before, an item spacing apart.
float row_width(std::initializer_list<float> items) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float width = 0.0f;
    for (float w : items) width += w + spacing;
    // Each item adds its width plus one spacing, and the final spacing is taken off: widths 10 and
    // 20 with spacing 8 give 10 + 8 + 20 + 8 - 8 = 38.
    return items.size() == 0 ? 0.0f : width - spacing;
}

// Inside a menu bar ImGui::Separator draws a vertical line, counted here as one pixel wide.
constexpr float kSeparatorWidth = 1.0f;

// The right-hand group, from the right edge leftwards: saved state, routing indicator, file.
struct Indicators {
    std::string saved, routing;
    std::optional<std::string> file;

    // The routing and saved labels each follow a separator; a file label, when present, adds its
    // own width and one spacing in front.
    float width() const {
        const float w =
            row_width({kSeparatorWidth, widgets::label_width(routing), kSeparatorWidth, widgets::label_width(saved)});
        return file ? widgets::label_width(*file) + ImGui::GetStyle().ItemSpacing.x + w : w;
    }
};

Indicators indicators(const KorvoTumletApp& app, bool routing_clean) {
    return {app.has_unsaved_changes ? icon_text(Icon::Warning) + " Unsaved changes"
                                    : icon_text(Icon::CheckCircle) + "Saved",
            routing_clean ? icon_text(Icon::CheckCircle) + " No Routing Issues!"
                          : icon_text(Icon::Warning) + " Routing Issues",
            file_label(app)};
}

// ImGui has no right-to-left layout, so the group is measured first and then drawn left to
// right from where it must start.
void status_bar_indicators(KorvoTumletApp& app, bool routing_clean, const Indicators& group, const Palette& palette) {
    // The separator left of the routing indicator stays when there is no file label.
    if (group.file) widgets::label(*group.file);
    ImGui::Separator();
    // A click runs the routing check and opens its results window.
    if (widgets::clickable_label(group.routing, routing_clean ? palette.routing_clean : palette.routing_issues))
        show_routing_check(app);
    ImGui::Separator();
    widgets::coloured_label(group.saved, app.has_unsaved_changes ? palette.unsaved : palette.saved);
}

}  // namespace

// The frame uses the same value to keep the central region above the bar, so the two heights
// always agree.
float status_bar_height() { return ImGui::GetFrameHeight(); }

void status_bar(KorvoTumletApp& app, bool routing_clean) {
    const Palette& palette = app.visuals_dark ? kDarkPalette : kLightPalette;
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_MenuBar;
    // End is called whether or not the bar began; EndMenuBar is called only when both calls
    // returned true.
    if (ImGui::BeginViewportSideBar("##status_bar", ImGui::GetMainViewport(), ImGuiDir_Down, status_bar_height(),
                                    flags) &&
        ImGui::BeginMenuBar()) {
        ImGuiWindow* bar = ImGui::GetCurrentWindow();
        const float spacing = ImGui::GetStyle().ItemSpacing.x;
        const float left = ImGui::GetCursorPosX();
        const float right = ImGui::GetWindowWidth() - bar->DC.MenuBarOffset.x;

        // The right-hand group is drawn whole at the right edge; only a window narrower than the
        // group itself shortens its file label.
        Indicators group = indicators(app, routing_clean);
        float group_width = group.width();
        // Only the file label shrinks, and by exactly the overflow. For example, 300 of room, a
        // group 360 wide and a file label 150 wide leave file_room 90. The "File: " prefix stays
        // whole and only the name is shortened to 90 minus the prefix width.
        if (group.file && group_width > right - left) {
            static const std::string prefix = "File: ";
            const float file_room = widgets::label_width(*group.file) - (group_width - (right - left));
            group.file = prefix + widgets::shortened(std::string_view(*group.file).substr(prefix.size()),
                                                     file_room - widgets::label_width(prefix));
            // Measured again, because the shortened text may not be exactly the width it was
            // given.
            group_width = group.width();
        }
        const float group_start = right - group_width;

        // The left part gives way: the configuration name is shortened first (the menu bar
        // shows it in full), and what still does not fit is clipped short of the group.
        const std::string version = fmt::format("Korvo | Tumlet v{}", kProgramVersion);
        const std::string author =
            app.doc().config.author.empty() ? std::string("Author: (not set)") : "Author: " + app.doc().config.author;
        const std::optional<std::string> note =
            app.notification.text ? std::optional(icon_text(Icon::Info) + " " + *app.notification.text) : std::nullopt;
        // The space left of the group, less the one spacing that separates the two parts.
        const float room = group_start - spacing - left;
        // The placeholder is never shortened, so when space is short only the clip rect limits it.
        std::string configuration = "No configuration loaded";
        if (!app.doc().config.name.empty()) {
            static const std::string prefix = "Configuration: ";
            // The 0.0f stands for the configuration label itself: its spacing is counted, while
            // its width is the unknown being solved for. The note adds a separator and its label
            // only while it is shown.
            const float others = row_width({widgets::label_width(version), kSeparatorWidth, 0.0f, kSeparatorWidth,
                                            widgets::label_width(author)}) +
                                 (note ? row_width({0.0f, kSeparatorWidth, widgets::label_width(*note)}) : 0.0f);
            configuration =
                prefix + widgets::shortened(app.doc().config.name, room - others - widgets::label_width(prefix));
        }

        const float bar_left = bar->Pos.x + left;
        // The clip ends where the group begins. ImMax keeps the clip rect from turning negative
        // when the group takes the whole width, so the left part is cut off instead of being drawn
        // under the group.
        ImGui::PushClipRect(ImVec2(bar_left, bar->ClipRect.Min.y),
                            ImVec2(bar_left + ImMax(room, 0.0f), bar->ClipRect.Max.y), true);
        widgets::label(version);
        ImGui::Separator();
        widgets::label(configuration);
        ImGui::Separator();
        if (widgets::clickable_label(author, text_colour())) open_edit_author_dialog(app);
        ImGui::SetItemTooltip("%s", "Click to edit author");
        if (note) {
            ImGui::Separator();
            widgets::coloured_label(*note, palette.notification);
        }
        ImGui::PopClipRect();

        // Drawing left to right from the measured start ends at the right edge, because the labels
        // and separators drawn are the ones width() measured.
        ImGui::SetCursorPosX(group_start);
        status_bar_indicators(app, routing_clean, group, palette);
        ImGui::EndMenuBar();
    }
    ImGui::End();
}

}  // namespace app::ui

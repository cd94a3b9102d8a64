#include "app/ui/status_bar.hpp"

#include <fmt/format.h>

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

struct Palette {
    widgets::Rgb notification, unsaved, saved, routing_clean, routing_issues;
};

constexpr Palette kDarkPalette{{52, 152, 219}, {255, 170, 0}, {80, 200, 120}, {80, 200, 120}, {180, 140, 0}};
constexpr Palette kLightPalette{{52, 152, 219}, {180, 90, 0}, {0, 120, 0}, {0, 120, 0}, {160, 120, 0}};

widgets::Rgb text_colour() {
    const ImVec4 c = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    auto byte = [](float v) { return static_cast<std::uint8_t>(ImClamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.x), byte(c.y), byte(c.z)};
}

std::optional<std::string> file_label(const KorvoTumletApp& app) {
    if (!app.current_file) return "New file";
    const std::optional<std::string> name = last_component(*app.current_file);
    if (!name) return std::nullopt;
    return "File: " + platform::lossy_utf8(*name);
}

// The right-hand group, placed from the right edge leftwards: saved state, routing
// indicator, file. ImGui has no right-to-left layout, so the row is measured first and
// then drawn left to right from where it must start.
void status_bar_indicators(KorvoTumletApp& app, bool routing_clean, const Palette& palette) {
    const std::string saved = app.has_unsaved_changes ? icon_text(Icon::Warning) + " Unsaved changes"
                                                      : icon_text(Icon::CheckCircle) + "Saved";
    const std::string routing = routing_clean ? icon_text(Icon::CheckCircle) + " No Routing Issues!"
                                              : icon_text(Icon::Warning) + " Routing Issues";
    const std::optional<std::string> file = file_label(app);

    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float separator = 1.0f;
    float width = widgets::label_width(saved) + spacing + separator + spacing + widgets::label_width(routing) +
                  spacing + separator;
    if (file) width += spacing + widgets::label_width(*file);
    const float right = ImGui::GetWindowWidth() - ImGui::GetCurrentWindow()->DC.MenuBarOffset.x;
    ImGui::SetCursorPosX(ImMax(ImGui::GetCursorPosX(), right - width));

    // The separator left of the routing indicator stays when there is no file label.
    if (file) widgets::label(*file);
    ImGui::Separator();
    if (widgets::clickable_label(routing, routing_clean ? palette.routing_clean : palette.routing_issues))
        show_routing_check(app);
    ImGui::Separator();
    widgets::coloured_label(saved, app.has_unsaved_changes ? palette.unsaved : palette.saved);
}

}  // namespace

float status_bar_height() { return ImGui::GetFrameHeight(); }

void status_bar(KorvoTumletApp& app, bool routing_clean) {
    const Palette& palette = app.visuals_dark ? kDarkPalette : kLightPalette;
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_MenuBar;
    if (ImGui::BeginViewportSideBar("##status_bar", ImGui::GetMainViewport(), ImGuiDir_Down, status_bar_height(),
                                    flags) &&
        ImGui::BeginMenuBar()) {
        widgets::label(fmt::format("Korvo | Tumlet v{}", kProgramVersion));
        ImGui::Separator();
        widgets::label(app.doc().config.name.empty() ? std::string("No configuration loaded")
                                                     : "Configuration: " + app.doc().config.name);
        ImGui::Separator();
        const std::string author =
            app.doc().config.author.empty() ? std::string("Author: (not set)") : "Author: " + app.doc().config.author;
        if (widgets::clickable_label(author, text_colour())) open_edit_author_dialog(app);
        ImGui::SetItemTooltip("%s", "Click to edit author");
        if (app.notification.text) {
            ImGui::Separator();
            widgets::coloured_label(icon_text(Icon::Info) + " " + *app.notification.text, palette.notification);
        }
        status_bar_indicators(app, routing_clean, palette);
        ImGui::EndMenuBar();
    }
    ImGui::End();
}

}  // namespace app::ui

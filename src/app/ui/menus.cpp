/*
 * Builds the main menu bar every frame: the File, Tools, View and Help menus, then the
 * configuration name pushed to the right end. An item that has a Command goes through
 * command_item, which shows that command's shortcut text, and then through run_command, so a click
 * and its shortcut take the same path. Edit Author, Check for Updates and the recent file entries
 * call their handlers directly. Recent Files draws from a copy of app.recent_files, because those
 * handlers may change the list during the loop.
 */
#include "app/ui/menus.hpp"

#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/ui/path_names.hpp"
#include "imgui_internal.h"
#include "platform/core/file_io.hpp"
#include "platform/core/utf8.hpp"
#include "widgets/widgets.hpp"

namespace app::ui {
namespace {

// A menu item with the display text of its command's shortcut; true when clicked (the
// menu then closes, submenus included).
bool command_item(const char* text, Command command) {
    const std::string shortcut = shortcut_text(command);
    // Passing nullptr instead of an empty string draws no shortcut text for a command that has
    // none.
    return ImGui::MenuItem(text, shortcut.empty() ? nullptr : shortcut.c_str());
}

std::string recent_entry_name(const std::filesystem::path& path) {
    const std::optional<std::string> name = last_component(path);
    // A path with no named last component (a root, an empty path or one ending in "..") and a name
    // that is not valid UTF-8 both show as "Unknown" rather than as broken text.
    if (!name || !platform::is_valid_utf8(*name)) return "Unknown";
    return *name;
}

void recent_files_menu(KorvoTumletApp& app) {
    if (app.recent_files.empty()) {
        widgets::label("No recent files");
        return;
    }
    // A click may change the list; the rest of this frame is drawn from the copy.
    const std::vector<std::filesystem::path> recent = app.recent_files;
    for (std::size_t i = 0; i < recent.size(); ++i) {
        std::string text = recent_entry_name(recent[i]);
        // Only the first entry can get the check mark, and only when it is the open file;
        // platform::same_path compares the paths instead of their text.
        if (i == 0 && app.current_file && platform::same_path(*app.current_file, recent[i])) text = "✅ " + text;
        // The index is the ID, so two entries with the same name, such as two config.json files in
        // different folders, still get distinct IDs.
        widgets::IdScope id(static_cast<int>(i));
        // File names may hold "##", which ImGui would cut from a label.
        if (widgets::text_selectable(text)) open_recent_file(app, recent[i]);
    }
    // This checks the live list, not the copy: a click above may have emptied it (open_recent_file
    // drops a file that is gone), and then there is nothing to clear.
    if (!app.recent_files.empty()) {
        ImGui::Separator();
        if (ImGui::MenuItem("Clear Recent Files")) clear_recent_files(app);
    }
}

void file_menu(KorvoTumletApp& app, const FrameServices& frame) {
    if (command_item("New Configuration", Command::NewConfiguration))
        run_command(app, frame, Command::NewConfiguration);
    if (command_item("Load Configuration", Command::LoadConfiguration))
        run_command(app, frame, Command::LoadConfiguration);
    if (command_item("Save Configuration", Command::SaveConfiguration))
        run_command(app, frame, Command::SaveConfiguration);
    if (command_item("Save As...", Command::SaveConfigurationAs)) run_command(app, frame, Command::SaveConfigurationAs);
    ImGui::Separator();
    if (ImGui::BeginMenu("Recent Files")) {
        recent_files_menu(app);
        ImGui::EndMenu();
    }
    if (command_item("Rename Configuration", Command::RenameConfiguration))
        run_command(app, frame, Command::RenameConfiguration);
    // Edit Author has no Command and no shortcut, so it opens its dialog directly.
    if (ImGui::MenuItem("Edit Author")) open_edit_author_dialog(app);
    ImGui::Separator();
    if (command_item("Export to JSON", Command::ExportJson)) run_command(app, frame, Command::ExportJson);
    if (command_item("Export to CSV", Command::ExportCsv)) run_command(app, frame, Command::ExportCsv);
    if (command_item("Export to Excel", Command::ExportExcel)) run_command(app, frame, Command::ExportExcel);
    if (command_item("Export to PDF", Command::ExportPdf)) run_command(app, frame, Command::ExportPdf);
    if (command_item("Export report (HTML)", Command::ExportHtmlReport))
        run_command(app, frame, Command::ExportHtmlReport);
    ImGui::Separator();
    if (command_item("Quit", Command::Quit)) run_command(app, frame, Command::Quit);
}

void tools_menu(KorvoTumletApp& app, const FrameServices& frame) {
    if (command_item("Routing Check", Command::RoutingCheck)) run_command(app, frame, Command::RoutingCheck);
    if (command_item("Buzz Out Check", Command::BuzzOutCheck)) run_command(app, frame, Command::BuzzOutCheck);
}

void view_menu(KorvoTumletApp& app, const FrameServices& frame) {
    if (command_item("Toggle Matrix View", Command::ToggleMatrixView))
        run_command(app, frame, Command::ToggleMatrixView);
    ImGui::Separator();
    // Named after the theme a click switches to.
    const char* theme = app.theme_mode == ThemeMode::Dark ? "☀ Light Mode" : "🌙 Dark Mode";
    if (command_item(theme, Command::ToggleTheme)) run_command(app, frame, Command::ToggleTheme);
}

void help_menu(KorvoTumletApp& app, const FrameServices& frame) {
    // Check for Updates also has no Command. One click opens the update window and starts a check,
    // so the window is already open while the check runs.
    if (ImGui::MenuItem("Check for Updates...")) {
        app.update.update_window_open = true;
        app.start_update_check(true);
    }
    ImGui::Separator();
    if (command_item("About", Command::About)) run_command(app, frame, Command::About);
}

void configuration_label(const KorvoTumletApp& app) {
    const std::string text = "Configuration: " + app.doc().config.name;
    // The right edge of the bar's content is the window width less the menu bar's horizontal
    // offset; the status bar uses the same inset.
    const float right = ImGui::GetWindowWidth() - ImGui::GetCurrentWindow()->DC.MenuBarOffset.x;
    // Places the label so that it ends at the right edge. For example, width 800, offset 8 and a
    // label 200 wide start it at 592. ImMax keeps it from moving left over the menus when the bar
    // is too narrow.
    ImGui::SetCursorPosX(ImMax(ImGui::GetCursorPosX(), right - widgets::label_width(text)));
    widgets::label(text);
}

void menu_bar(KorvoTumletApp& app, const FrameServices& frame) {
    if (ImGui::BeginMenu("File")) {
        file_menu(app, frame);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Tools")) {
        tools_menu(app, frame);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("View")) {
        view_menu(app, frame);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Help")) {
        help_menu(app, frame);
        ImGui::EndMenu();
    }
    configuration_label(app);
}

}  // namespace

void top_panel(KorvoTumletApp& app, const FrameServices& frame) {
    if (ImGui::BeginMainMenuBar()) {
        menu_bar(app, frame);
        ImGui::EndMainMenuBar();
    }
}

}  // namespace app::ui

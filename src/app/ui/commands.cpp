/*
 * Dispatches menu and shortcut commands to app actions, and holds the small actions they share:
 * text prompts prefilled with the current value, starting a new document, quitting through the
 * unsaved-changes dialog, running the routing check, switching the theme, opening and clearing
 * recent files, and closing the topmost window on Escape. Switching the theme, removing a missing
 * recent file and clearing the recent list save the app settings straight afterwards.
 */
#include "app/ui/commands.hpp"

#include <fmt/format.h>

#include "app/app.hpp"
#include "app/buzz_out/check_actions.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/utf8.hpp"

namespace app::ui {

// Each command maps to one action; Quit dereferences frame.viewport and the theme switch uses
// frame.gui.
void run_command(KorvoTumletApp& app, const FrameServices& frame, Command command) {
    switch (command) {
        case Command::NewConfiguration: open_new_configuration_dialog(app); break;
        case Command::LoadConfiguration: app.load_configuration(); break;
        case Command::SaveConfiguration: app.save_configuration(); break;
        case Command::SaveConfigurationAs: app.save_configuration_as(std::nullopt); break;
        case Command::RenameConfiguration: open_rename_dialog(app); break;
        case Command::ExportJson: app.export_json_report_to_file(); break;
        case Command::ExportCsv: app.export_csv_to_file(); break;
        case Command::Quit: request_quit(app, *frame.viewport); break;
        case Command::RoutingCheck: show_routing_check(app); break;
        case Command::BuzzOutCheck: app.start_buzz_out_check(); break;
        case Command::ToggleMatrixView: app.show_matrix_view = !app.show_matrix_view; break;
        case Command::ToggleTheme: toggle_theme(app, frame.gui); break;
        case Command::ExportHtmlReport: app.export_html_report_to_file(); break;
        case Command::About: app.about_state.open = true; break;
        case Command::ExportPdf: app.export_pdf_to_file(); break;
        case Command::ExportExcel: app.export_excel_to_file(); break;
    }
}

void open_new_configuration_dialog(KorvoTumletApp& app) {
    // Opens the prompt with the default name as its starting text.
    app.new_configuration = widgets::TextPrompt{true, kDefaultConfigurationName};
}

void open_rename_dialog(KorvoTumletApp& app) {
    app.session().rename = widgets::TextPrompt{true, app.doc().config.name};
}

void open_edit_author_dialog(KorvoTumletApp& app) {
    app.session().edit_author = widgets::TextPrompt{true, app.doc().config.author};
}

void start_new_document(KorvoTumletApp& app, std::string name) {
    Document created = new_document(*app.services.clock);
    created.config.name = std::move(name);
    // The new document takes the default author, and is tied to no file once current_file is
    // reset.
    created.config.author = app.default_author;
    app.replace_document(std::move(created));
    app.current_file.reset();
}

void request_quit(KorvoTumletApp& app, platform::Viewport& viewport) {
    // With unsaved changes the dialog opens instead and no close is sent.
    if (app.has_unsaved_changes)
        app.unsaved_dialog_open = true;
    else
        viewport.send_close();  // decided by the next frame's close step
}

void show_routing_check(KorvoTumletApp& app) {
    // The issues are kept as they were at this check and change only when the check runs again.
    app.routing_results.issues = app.routing_check();
    app.routing_results.open = true;
}

void toggle_theme(KorvoTumletApp& app, ImGuiContext* gui) {
    // Anything but Dark switches to Dark, so System mode goes to Dark on the first switch.
    app.theme_mode = app.theme_mode == ThemeMode::Dark ? ThemeMode::Light : ThemeMode::Dark;
    app.apply_theme(gui);
    app.save_app_settings();
}

void open_recent_file(KorvoTumletApp& app, const std::filesystem::path& path) {
    // A path that is not missing is loaded; otherwise it is reported on the console, removed from
    // the recent list, and the list is saved.
    if (!platform::path_is_missing(path)) {
        app.load_configuration_from_path(path);
        return;
    }
    app.services.console->err(fmt::format("File no longer exists: {}", platform::display_path(path)));
    remove_recent_file(app.recent_files, path);
    app.save_app_settings();
}

void clear_recent_files(KorvoTumletApp& app) {
    app.recent_files.clear();
    // With no unsaved changes the current document is also replaced by a fresh one under the
    // default name; with unsaved changes it stays.
    if (!app.has_unsaved_changes) start_new_document(app, kDefaultConfigurationName);
    app.save_app_settings();
}

// Returns true when Escape closed something; an open buzz-out window comes first and is left
// through exit_check rather than by clearing a flag.
bool close_window_on_escape(KorvoTumletApp& app) {
    BuzzOutSession& buzz_out = app.session().buzz_out;
    if (buzz_out.buzz_out_window_open) {
        buzz_out::exit_check(buzz_out);
        return true;
    }
    // Only the first open flag in this order is cleared per press: with routing results and About
    // both open, the first Escape closes the results and the second closes About.
    bool* const order[] = {
        &buzz_out.buzz_out_summary_open, &app.routing_results.open,   &app.about_state.open,
        &app.about_state.licenses_open,  &app.new_configuration.open, &app.session().rename.open,
        &app.unsaved_dialog_open,
    };
    for (bool* open : order) {
        if (*open) {
            *open = false;
            return true;
        }
    }
    return false;
}

}  // namespace app::ui

#include <gtk/gtk.h>

#include "platform/gui/desktop_services.hpp"

namespace platform {
namespace {

bool gtk_ready() {
    static int state = -1;
    if (state < 0) {
        // The program formats numbers itself; GTK must not switch the C locale.
        gtk_disable_setlocale();
        state = gtk_init_check(nullptr, nullptr) ? 1 : 0;
    }
    return state == 1;
}

// Lets GTK finish hiding the dialog before control returns to the GL window.
void drain_events() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const auto& f : filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.name.c_str());
        if (f.extensions.empty() || (f.extensions.size() == 1 && f.extensions[0] == "*")) {
            gtk_file_filter_add_pattern(filter, "*");
        }
        for (const auto& ext : f.extensions) {
            if (ext == "*") continue;
            // Case-insensitive pattern: "*.[tT][mM][lL][cC]".
            std::string pattern = "*.";
            for (char c : ext) {
                if (g_ascii_isalpha(c)) {
                    pattern += '[';
                    pattern += g_ascii_tolower(c);
                    pattern += g_ascii_toupper(c);
                    pattern += ']';
                } else {
                    pattern += c;
                }
            }
            gtk_file_filter_add_pattern(filter, pattern.c_str());
        }
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

std::optional<std::filesystem::path> run_chooser(GtkWidget* dialog) {
    std::optional<std::filesystem::path> result;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            result = std::filesystem::path(name);
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    drain_events();
    return result;
}

}  // namespace

std::optional<std::filesystem::path> GtkDialogs::pick_open_file(const std::vector<FileFilter>& filters,
                                                                const std::optional<std::filesystem::path>& folder) {
    if (!gtk_ready()) return std::nullopt;
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Open", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    add_filters(GTK_FILE_CHOOSER(dialog), filters);
    if (folder) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder->c_str());
    return run_chooser(dialog);
}

std::optional<std::filesystem::path> GtkDialogs::pick_save_file(const std::vector<FileFilter>& filters,
                                                                const std::optional<std::filesystem::path>& folder,
                                                                const std::string& proposed_name) {
    if (!gtk_ready()) return std::nullopt;
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Save", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    add_filters(GTK_FILE_CHOOSER(dialog), filters);
    if (folder) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder->c_str());
    if (!proposed_name.empty()) gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), proposed_name.c_str());
    return run_chooser(dialog);
}

void GtkDialogs::message_box(MessageLevel level, const std::string& title, const std::string& text) {
    if (!gtk_ready()) return;
    GtkMessageType type = level == MessageLevel::Error     ? GTK_MESSAGE_ERROR
                          : level == MessageLevel::Warning ? GTK_MESSAGE_WARNING
                                                           : GTK_MESSAGE_INFO;
    // "%s": the text is shown as plain text, never as a format or markup.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    drain_events();
}

}  // namespace platform

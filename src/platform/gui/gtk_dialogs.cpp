// GTK is loaded with the first dialog, not linked: its libraries are a good part of the
// time from start until the window appears, and many runs never open a dialog.
#define G_DISABLE_CAST_CHECKS  // the GTK_* cast macros become plain casts, no type look-ups
#include <dlfcn.h>

#include <type_traits>

#include <gtk/gtk.h>
#include <spdlog/spdlog.h>

#include "platform/gui/desktop_services.hpp"

namespace platform {
namespace {

// The GTK functions the dialogs call, resolved from the loaded library.
struct GtkApi {
    // Each pointer has the type of GTK's own declaration, so calls through it are checked like
    // direct calls; only the addresses come from dlsym.
    decltype(&gtk_disable_setlocale) disable_setlocale = nullptr;
    decltype(&gtk_init_check) init_check = nullptr;
    decltype(&gtk_events_pending) events_pending = nullptr;
    decltype(&gtk_main_iteration_do) main_iteration_do = nullptr;
    decltype(&gtk_file_filter_new) file_filter_new = nullptr;
    decltype(&gtk_file_filter_set_name) file_filter_set_name = nullptr;
    decltype(&gtk_file_filter_add_pattern) file_filter_add_pattern = nullptr;
    decltype(&gtk_file_chooser_add_filter) file_chooser_add_filter = nullptr;
    decltype(&gtk_file_chooser_dialog_new) file_chooser_dialog_new = nullptr;
    decltype(&gtk_file_chooser_get_filename) file_chooser_get_filename = nullptr;
    decltype(&gtk_file_chooser_set_current_folder) file_chooser_set_current_folder = nullptr;
    decltype(&gtk_file_chooser_set_current_name) file_chooser_set_current_name = nullptr;
    decltype(&gtk_file_chooser_set_do_overwrite_confirmation) file_chooser_set_do_overwrite_confirmation = nullptr;
    decltype(&gtk_message_dialog_new) message_dialog_new = nullptr;
    decltype(&gtk_window_set_title) window_set_title = nullptr;
    decltype(&gtk_dialog_run) dialog_run = nullptr;
    decltype(&gtk_widget_destroy) widget_destroy = nullptr;
    decltype(&g_free) free = nullptr;
};

// Null when the library or one of its functions is missing.
const GtkApi* load_gtk() {
    // RTLD_NOW resolves all of GTK's dependencies here, so a broken install fails at load;
    // RTLD_LOCAL keeps its symbols out of global lookup. The handle is kept for the whole run
    // because the bound pointers point into it.
    void* lib = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        spdlog::error("cannot load GTK: {}", dlerror());
        return nullptr;
    }
    // Static so the returned pointer stays valid; gtk() calls this once.
    static GtkApi api;
    bool complete = true;
    // The pointer type is deduced from the field, so one lambda binds every signature; each
    // missing name is logged, not only the first, and all names are still tried.
    auto bind = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        if (!fn) {
            spdlog::error("GTK has no {}", name);
            complete = false;
        }
    };
    bind(api.disable_setlocale, "gtk_disable_setlocale");
    bind(api.init_check, "gtk_init_check");
    bind(api.events_pending, "gtk_events_pending");
    bind(api.main_iteration_do, "gtk_main_iteration_do");
    bind(api.file_filter_new, "gtk_file_filter_new");
    bind(api.file_filter_set_name, "gtk_file_filter_set_name");
    bind(api.file_filter_add_pattern, "gtk_file_filter_add_pattern");
    bind(api.file_chooser_add_filter, "gtk_file_chooser_add_filter");
    bind(api.file_chooser_dialog_new, "gtk_file_chooser_dialog_new");
    bind(api.file_chooser_get_filename, "gtk_file_chooser_get_filename");
    bind(api.file_chooser_set_current_folder, "gtk_file_chooser_set_current_folder");
    bind(api.file_chooser_set_current_name, "gtk_file_chooser_set_current_name");
    bind(api.file_chooser_set_do_overwrite_confirmation, "gtk_file_chooser_set_do_overwrite_confirmation");
    bind(api.message_dialog_new, "gtk_message_dialog_new");
    bind(api.window_set_title, "gtk_window_set_title");
    bind(api.dialog_run, "gtk_dialog_run");
    bind(api.widget_destroy, "gtk_widget_destroy");
    bind(api.free, "g_free");
    // A partly bound table is never handed out.
    return complete ? &api : nullptr;
}

// The loaded and initialised GTK, or null when it cannot be had; tried once.
const GtkApi* gtk() {
    // The lambda runs on the first call only; a failure is cached too, so a missing GTK is not
    // looked for again.
    static const GtkApi* api = [] {
        const GtkApi* loaded = load_gtk();
        if (!loaded) return static_cast<const GtkApi*>(nullptr);
        // The program formats numbers itself; GTK must not switch the C locale.
        loaded->disable_setlocale();
        // Null arguments mean no command line is passed to GTK; false when GTK cannot start, for
        // instance without a display.
        return loaded->init_check(nullptr, nullptr) ? loaded : nullptr;
    }();
    return api;
}

// Lets GTK finish hiding the dialog before control returns to the GL window.
void drain_events(const GtkApi& g) {
    while (g.events_pending()) g.main_iteration_do(FALSE);
}

// ASCII-only on purpose, unlike std::tolower, which follows the C locale; bytes of UTF-8
// characters pass through unchanged.
bool ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void add_filters(const GtkApi& g, GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const auto& f : filters) {
        GtkFileFilter* filter = g.file_filter_new();
        g.file_filter_set_name(filter, f.name.c_str());
        // Only an empty list or a list holding just "*" gets the match-all pattern; a "*" among
        // other extensions is skipped, so {"*", "png"} shows only PNG files.
        if (f.extensions.empty() || (f.extensions.size() == 1 && f.extensions[0] == "*")) {
            g.file_filter_add_pattern(filter, "*");
        }
        for (const auto& ext : f.extensions) {
            if (ext == "*") continue;
            // Case-insensitive pattern: "*.[tT][mM][lL][cC]".
            std::string pattern = "*.";
            for (char c : ext) {
                if (ascii_alpha(c)) {
                    pattern += '[';
                    pattern += ascii_lower(c);
                    pattern += ascii_upper(c);
                    pattern += ']';
                } else {
                    pattern += c;
                }
            }
            g.file_filter_add_pattern(filter, pattern.c_str());
        }
        // Filters are added in the caller's order.
        g.file_chooser_add_filter(chooser, filter);
    }
}

// dialog_run blocks in a nested loop until the user answers; the dialog is destroyed and pending
// events handled on every path.
std::optional<std::filesystem::path> run_chooser(const GtkApi& g, GtkWidget* dialog) {
    std::optional<std::filesystem::path> result;
    if (g.dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // A null name, as for a choice that is not a local file, leaves the result empty, the same
        // as a cancel; the string is GTK's and is released with g_free.
        if (char* name = g.file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            result = std::filesystem::path(name);
            g.free(name);
        }
    }
    g.widget_destroy(dialog);
    drain_events(g);
    return result;
}

}  // namespace

// The file choosers get no title of their own: the toolkit's default stands.
std::optional<std::filesystem::path> GtkDialogs::pick_open_file(const std::vector<FileFilter>& filters,
                                                                const std::optional<std::filesystem::path>& folder) {
    // Without GTK the caller gets nullopt, which it cannot tell from a cancel.
    const GtkApi* g = gtk();
    if (!g) return std::nullopt;
    // No parent window; the buttons come as label and response pairs, ending in null.
    GtkWidget* dialog = g->file_chooser_dialog_new(nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                                   GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    add_filters(*g, GTK_FILE_CHOOSER(dialog), filters);
    if (folder) g->file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder->c_str());
    return run_chooser(*g, dialog);
}

std::optional<std::filesystem::path> GtkDialogs::pick_save_file(const std::vector<FileFilter>& filters,
                                                                const std::optional<std::filesystem::path>& folder,
                                                                const std::string& proposed_name) {
    const GtkApi* g = gtk();
    if (!g) return std::nullopt;
    GtkWidget* dialog = g->file_chooser_dialog_new(nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                   GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    // GTK asks before accepting a name that already exists.
    g->file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    add_filters(*g, GTK_FILE_CHOOSER(dialog), filters);
    if (folder) g->file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder->c_str());
    // An empty proposed name leaves the name field blank.
    if (!proposed_name.empty()) g->file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), proposed_name.c_str());
    return run_chooser(*g, dialog);
}

void GtkDialogs::message_box(MessageLevel level, const std::string& title, const std::string& text) {
    const GtkApi* g = gtk();
    // Without GTK nothing is shown; only the load errors were logged.
    if (!g) return;
    // Every level other than Error and Warning is shown as information.
    GtkMessageType type = level == MessageLevel::Error     ? GTK_MESSAGE_ERROR
                          : level == MessageLevel::Warning ? GTK_MESSAGE_WARNING
                                                           : GTK_MESSAGE_INFO;
    // "%s": the text is shown as plain text, never as a format or markup.
    GtkWidget* dialog = g->message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK, "%s", text.c_str());
    g->window_set_title(GTK_WINDOW(dialog), title.c_str());
    // The response is ignored: the dialog has only an OK button.
    g->dialog_run(GTK_DIALOG(dialog));
    g->widget_destroy(dialog);
    // Lets GTK finish hiding the dialog before the GL window draws again.
    drain_events(*g);
}

}  // namespace platform

#pragma once
#include <filesystem>
#include <string>

#include "app/ui/shortcuts.hpp"

namespace app {
class KorvoTumletApp;
}
struct ImGuiContext;
namespace platform {
class Viewport;
}

// The actions behind menu items, shortcuts and status-bar clicks; each exists once, so a
// shortcut and its menu item always do the same thing.
namespace app::ui {

// What an action may need of the frame besides the application object.
struct FrameServices {
    ImGuiContext* gui = nullptr;
    platform::Viewport* viewport = nullptr;
};

void run_command(KorvoTumletApp& app, const FrameServices& frame, Command command);

void open_new_configuration_dialog(KorvoTumletApp& app);
void open_rename_dialog(KorvoTumletApp& app);
void open_edit_author_dialog(KorvoTumletApp& app);
// Puts an empty configuration of this name and the default author in place, with no file
// behind it. Whether it counts as unsaved is the caller's.
void start_new_document(KorvoTumletApp& app, std::string name);
// With unsaved changes: opens the Unsaved Changes dialog; otherwise asks the window to close.
void request_quit(KorvoTumletApp& app, platform::Viewport& viewport);
// Runs the routing check, keeps its lines and opens the results window.
void show_routing_check(KorvoTumletApp& app);
void toggle_theme(KorvoTumletApp& app, ImGuiContext* gui);

// A Recent Files entry: loads it, or, when the file is gone, drops it from the list.
void open_recent_file(KorvoTumletApp& app, const std::filesystem::path& path);
// Empties the recent files. Without unsaved changes it also closes the open configuration
// and leaves an empty, saved one; with unsaved changes it touches nothing else, so no work
// is thrown away without a question.
void clear_recent_files(KorvoTumletApp& app);

// Escape: closes the first open window of the fixed order; true when one was closed.
bool close_window_on_escape(KorvoTumletApp& app);

}  // namespace app::ui

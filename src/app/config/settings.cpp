/*
 * Finds, reads and writes the app's settings file. get_settings_path uses the per-user config
 * folder, creating it if needed, and falls back to a bare relative name when no such folder is
 * known. load_app_settings turns any failure to locate, read or parse the file into default
 * settings, so start-up never stops on it. save_app_settings gathers the recent files, current
 * file, theme and default author and replaces the file atomically, reporting encoding or write
 * errors on the console.
 */
#include <fmt/format.h>

#include <system_error>

#include "app/app.hpp"

namespace fs = std::filesystem;

namespace app {

platform::Result<fs::path> KorvoTumletApp::get_settings_path() {
    auto dir = platform::user_config_dir("tumlet");
    // No home directory: the file in the working directory.
    if (!dir) return fs::path("settings.json");
    std::error_code ec;
    // With an error_code an existing folder is not an error; a real failure returns an OS error,
    // and save_app_settings then skips saving quietly.
    fs::create_directories(*dir, ec);
    if (ec) return platform::os_error(ec.value());
    return *dir / "settings.json";
}

AppSettings load_app_settings() {
    auto path = KorvoTumletApp::get_settings_path();
    if (!path) return {};
    auto text = platform::read_text_file(path.value());
    if (!text) return {};
    auto settings = read_app_settings(text.value());
    return settings ? std::move(*settings) : AppSettings{};
}

void KorvoTumletApp::save_app_settings() {
    auto path = get_settings_path();
    if (!path) return;
    AppSettings s;
    s.recent_files = recent_files;
    s.last_opened_file = current_file;
    s.max_recent_files = kMaxRecentFiles;
    s.theme_mode = theme_mode;
    s.default_author = default_author;
    auto encoded = write_app_settings(s);
    // A path that is not UTF-8 cannot be stored; say so rather than silently never saving.
    if (!encoded) {
        services.console->err(fmt::format("Failed to save app settings: {}", encoded.error().message));
        return;
    }
    if (auto written = platform::write_file_atomic(path.value(), encoded.value()); !written)
        services.console->err(fmt::format("Failed to save app settings: {}", written.error().message));
}

void KorvoTumletApp::add_to_recent_files(const fs::path& path) {
    push_recent_file(recent_files, path);
    current_file = path;
    // Saving on every open keeps the file in step even if the app later exits without a save.
    save_app_settings();
}

}  // namespace app

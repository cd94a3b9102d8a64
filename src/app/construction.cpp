#include <fmt/format.h>

#include "app/app.hpp"
#include "platform/core/utf8.hpp"

namespace app {

std::unique_ptr<KorvoTumletApp> KorvoTumletApp::create(platform::CreationContext& cc, updater::UpdateWorkers& updates) {
    // The empty configuration and the start-up visuals come with the fields' initial values.
    auto app = std::make_unique<KorvoTumletApp>(cc, updates);

    AppSettings settings = load_app_settings();
    app->recent_files = std::move(settings.recent_files);
    app->default_author = std::move(settings.default_author);
    app->theme_mode = settings.theme_mode;
    app->current_file = settings.last_opened_file;

    if (settings.last_opened_file) {
        const std::filesystem::path& last = *settings.last_opened_file;
        const std::string shown = platform::display_path(last);
        // Only a file that is really gone is forgotten; one behind an unmounted share or
        // without permission goes on to the load, which reports why it cannot be read.
        if (platform::path_is_missing(last)) {
            app->services.console->out(fmt::format("Last opened file no longer exists: {}", shown));
            remove_recent_file(app->recent_files, last);
            app->current_file.reset();
            app->save_app_settings();
        } else {
            app->services.console->out(fmt::format("Auto-loading last configuration: {}", shown));
            // A file that failed to load must not be overwritten by the next save.
            if (!app->load_configuration_from_path(last)) app->current_file.reset();
        }
    }

    app->apply_theme(cc.gui);
    return app;
}

}  // namespace app

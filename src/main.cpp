#include <spdlog/cfg/env.h>
#include <spdlog/spdlog.h>

#include <cstdio>

#include "app/app.hpp"
#include "app/updater/update_workers.hpp"
#include "icon/icon.hpp"
#include "platform/core/standard_descriptors.hpp"
#include "platform/gui/app_host.hpp"
#include "sorlet/updater/updater.hpp"

int main() {
    // Before anything is opened: a closed 0, 1 or 2 would be the number of the next file.
    platform::open_missing_standard_descriptors();

    // The logger carries the libraries' messages only; SPDLOG_LEVEL sets its filter.
    spdlog::set_level(spdlog::level::err);
    spdlog::cfg::load_env_levels();

    // Before any thread starts; never cleaned up, as an update worker may still run at exit.
    if (auto init = sorlet::updater::global_init(); !init) std::fprintf(stderr, "%s\n", init.error().message.c_str());

    platform::WindowOptions options;
    options.title = "Korvo | Tumlet - Audio to Video Layout Designer for Broadcast and Record";
    options.inner_width = 1600;
    options.inner_height = 900;
    options.min_inner_width = 1400;
    options.min_inner_height = 700;
    options.maximized = true;
    icon::IconImage img = icon::load_icon();
    options.icon = platform::RgbaImage{std::move(img.rgba), img.width, img.height};

    // The program's own update threads; the tests hand in theirs.
    const platform::AppCreator create = [](platform::CreationContext& cc) {
        return app::create_app(cc, app::updater::thread_update_workers());
    };
    if (auto ran = platform::run_native("Korvo | Tumlet", options, create); !ran) {
        std::fprintf(stderr, "%s\n", ran.error().message.c_str());
        return 1;
    }
    return 0;
}

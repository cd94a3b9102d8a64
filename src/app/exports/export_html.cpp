#include <fmt/format.h>

#include "app/app.hpp"
#include "exports/html_report.hpp"
#include "platform/core/file_io.hpp"

namespace app {

std::string KorvoTumletApp::export_to_html() const {
    return exports::export_to_html(doc(), session().buzz_out.buzz_out_assignments, services.clock->now_utc(),
                                   status_pictures);
}

void KorvoTumletApp::export_html_report_to_file() {
    // Built before the dialog: the generation time is when the command was given.
    const std::string html = export_to_html();
    const std::vector<platform::FileFilter> filters{{"HTML files", {"html", "htm"}}, {"All files", {"*"}}};
    const auto path =
        services.dialogs->pick_save_file(filters, std::nullopt, doc().config.name + "_routing_report.html");
    if (!path) return;

    // A window user never sees standard error, so failures also show in the status bar.
    auto report = [&](const std::string& message) {
        services.console->err(message);
        notify(message);
    };
    if (auto written = platform::write_file_atomic(*path, html); !written) {
        report(fmt::format("Failed to save HTML file: {}", written.error().message));
        return;
    }
    if (auto opened = services.opener->open(path->string()); !opened)
        report(fmt::format("Failed to open report in browser: {}", opened.error().message));
}

}  // namespace app

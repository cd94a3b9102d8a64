/*
 * Shared end of the text exports. save_export_text asks for a path, returns quietly on cancel, and
 * writes the text atomically. report_export_error passes a short console line and a longer dialog
 * text, with the app's console and dialog services, to the exports helper.
 */
#include <fmt/format.h>

#include "app/app.hpp"
#include "exports/export_error.hpp"
#include "platform/core/file_io.hpp"

namespace app {

void KorvoTumletApp::save_export_text(const std::string& text, std::vector<platform::FileFilter> filters,
                                      const std::string& proposed_name, std::string_view file_kind) {
    const auto path = services.dialogs->pick_save_file(filters, std::nullopt, proposed_name);
    if (!path) return;
    // Replaced in one step: a failed write leaves any earlier file whole, never half a report.
    if (const auto written = platform::write_file_atomic(*path, text); !written) {
        // file_kind names the format in both texts: "CSV" gives "Failed to save CSV file: ...".
        report_export_error(
            fmt::format("Failed to save {} file: {}", file_kind, written.error().message),
            fmt::format("Failed to save {} file:\n\n{}\n\nPlease check that the file is not open in another program.",
                        file_kind, written.error().message));
    }
}

void KorvoTumletApp::report_export_error(const std::string& line, const std::string& text) {
    exports::report_export_error(*services.console, *services.dialogs, line, text);
}

}  // namespace app

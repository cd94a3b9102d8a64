/*
 * Reports one export failure twice: the line to the console error stream first, then an
 * error-level dialog.
 */
#include "exports/export_error.hpp"

namespace exports {

void report_export_error(platform::Console& console, platform::Dialogs& dialogs, std::string_view line,
                         const std::string& text) {
    console.err(line);
    dialogs.message_box(platform::MessageLevel::Error, "Export Error", text);
}

}  // namespace exports

/*
 * Builds the JSON report of the open document, stamped with the current UTC time, and saves it
 * through save_export_text. A generation failure goes to report_export_error as a one-line console
 * text plus a multi-line dialog text, and no save dialog opens.
 */
#include <fmt/format.h>

#include "app/app.hpp"
#include "exports/json_report.hpp"

namespace app {

platform::Result<std::string> KorvoTumletApp::export_to_json() const {
    return exports::export_to_json(doc(), services.clock->now_utc());
}

void KorvoTumletApp::export_json_report_to_file() {
    auto text = export_to_json();  // built before the dialog opens
    if (!text) {
        const std::string& error = text.error().message;
        report_export_error(fmt::format("Failed to generate JSON report: {}", error),
                            fmt::format("Failed to generate JSON report:\n\n{}", error));
        return;
    }
    save_export_text(text.value(), {{"JSON files", {"json"}}, {"All files", {"*"}}},
                     doc().config.name + "_routing_report.json", "JSON");
}

}  // namespace app

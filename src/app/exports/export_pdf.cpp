/*
 * Connects the app to the PDF exporter. export_pdf_to_file packs the configuration name, callbacks
 * for the HTML report, the fallback PDF and status notices, the dialog, console and opener
 * services and a temp folder into a PdfExportContext. export_pdf_legacy_to_path builds the
 * fallback from the buzz-out status word and a status picture.
 */
#include <system_error>

#include "app/app.hpp"
#include "exports/buzz_out_status.hpp"
#include "exports/legacy_pdf.hpp"
#include "exports/pdf_export.hpp"
#include "exports/status_pictures.hpp"

namespace fs = std::filesystem;

namespace app {

void KorvoTumletApp::export_pdf_to_file() {
    std::error_code ec;
    fs::path temp_dir = fs::temp_directory_path(ec);
    // Falls back to /tmp when the system temp folder cannot be found, so the HTML still has
    // somewhere to go.
    if (ec) temp_dir = "/tmp";
    exports::PdfExportContext ctx{
        doc().config.name,
        [this] { return export_to_html(); },
        [this](const fs::path& path) { return export_pdf_legacy_to_path(path); },
        [this](std::string_view text) { notify(text); },
        *services.dialogs,
        *services.console,
        *services.opener,
        temp_dir,
    };
    exports::export_pdf_to_file(ctx);
}

bool KorvoTumletApp::export_pdf_legacy_to_path(const fs::path& path) const {
    const auto status = exports::analyze_buzz_out_status(doc(), services.clock->now_utc());
    return exports::export_pdf_legacy_to_path(doc().config.name, status.word, path, exports::read_status_picture_file,
                                              *services.console, *services.dialogs);
}

}  // namespace app

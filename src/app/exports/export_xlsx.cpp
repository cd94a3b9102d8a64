/*
 * Exports the document as an Excel workbook. The book is built in memory from the document, the
 * current UTC time and the routing check before any dialog opens, so a build failure is reported
 * without asking for a path. Only then is a file name chosen and the workbook saved.
 */
#include <string>

#include "app/app.hpp"
#include "exports/xlsx/excel_workbook.hpp"
#include "exports/xlsx/workbook_file.hpp"

namespace app {

void KorvoTumletApp::export_excel_to_file() {
    auto book = exports::xlsx::export_to_excel(doc(), services.clock->now_utc(), routing_check());
    if (!book) {
        const std::string& e = book.error().message;
        report_export_error("Failed to generate Excel file: " + e, "Failed to generate Excel file:\n\n" + e);
        return;
    }
    const auto path = services.dialogs->pick_save_file({{"Excel files", {"xlsx"}}, {"All files", {"*"}}}, std::nullopt,
                                                       exports::xlsx::excel_file_name(doc()));
    if (!path) return;
    if (auto saved = exports::xlsx::save_workbook(book.value(), *path); !saved) {
        const std::string& e = saved.error().message;
        // The console line stays short; only the dialog text carries the advice about closing the
        // file in Excel.
        report_export_error(
            "Failed to save Excel file: " + e,
            "Failed to save Excel file:\n\n" + e + "\n\nIf the file is open in Excel, please close it and try again.");
    }
}

}  // namespace app

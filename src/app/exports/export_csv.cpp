/*
 * Builds the CSV routing export from the open document and saves it through save_export_text; a
 * configuration named "Main" proposes "Main_routing.csv".
 */
#include "app/app.hpp"
#include "exports/csv_export.hpp"

namespace app {

std::string KorvoTumletApp::export_to_csv() const { return exports::export_to_csv(doc()); }

void KorvoTumletApp::export_csv_to_file() {
    const std::string text = export_to_csv();  // built before the dialog opens
    save_export_text(text, {{"CSV files", {"csv"}}, {"All files", {"*"}}}, doc().config.name + "_routing.csv", "CSV");
}

}  // namespace app

#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/desktop.hpp"

namespace exports {

// The outside programs tried in turn, and how long they may take together.
struct PdfConverters {
    std::vector<std::string> converters;                              // HTML-to-PDF converters, stage 1
    std::vector<std::string> browsers;                                // headless browsers, stage 2
    std::chrono::milliseconds time_limit{std::chrono::seconds(120)};  // the whole export
};

// The installed places of the converter and of the Chromium-family browsers.
const PdfConverters& default_pdf_converters();

// What the export needs from the application object and the desktop.
struct PdfExportContext {
    std::string name;                                                // the configuration name
    std::function<std::string()> build_html;                         // the HTML report, built after the dialog
    std::function<bool(const std::filesystem::path&)> write_legacy;  // the fallback writer; true when written
    std::function<void(std::string_view)> notify;                    // the status-bar notification
    platform::Dialogs& dialogs;
    platform::Console& console;
    platform::Opener& opener;
    std::filesystem::path temp_dir;  // the system temporary folder
    const PdfConverters& programs = default_pdf_converters();
};

// The file name part of the temporary HTML file taken from the configuration name:
// "/", NUL, control characters, "#", "?" and "%" become "_", cut to at most 100 bytes at
// a character boundary.
std::string temp_html_name_part(std::string_view name);

// Asks for the target, then turns the HTML report into a PDF there: the converters, then
// the headless browsers, then the HTML opened in the desktop's browser, and the fallback
// writer last.
void export_pdf_to_file(const PdfExportContext& ctx);

}  // namespace exports

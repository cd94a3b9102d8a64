#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "exports/xlsx/sheet_model.hpp"
#include "models/document.hpp"
#include "platform/core/result.hpp"

namespace exports::xlsx {

// The whole workbook, built before any dialog opens: "Summary", "Grouped View", "Alternative
// View", "Detailed Sources", "Detailed View". The first writer error ends the build and is
// returned; the half-built workbook is dropped. A workbook that would hold more than
// kMaxWorkbookCells cells is refused before any sheet is built. `routing_issues` are the
// routing check's lines.
platform::Result<Workbook> export_to_excel(const Document& doc, std::chrono::system_clock::time_point now,
                                           const std::vector<std::string>& routing_issues);

// The proposed file name, "{name}_routing.xlsx", with the configuration name as it is.
std::string excel_file_name(const Document& doc);

}  // namespace exports::xlsx

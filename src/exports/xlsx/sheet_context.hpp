#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "exports/xlsx/sheet_model.hpp"
#include "models/document.hpp"

namespace exports::xlsx {

// What every sheet builder reads: the document, the workbook that owns the formats, and the
// values fixed once per export.
struct SheetContext {
    const Document& doc;
    Workbook& book;
    std::chrono::system_clock::time_point now;
    std::string generated;                           // `now` as "YYYY-MM-DD HH:MM UTC"
    const std::vector<std::string>& routing_issues;  // the routing check's lines
};

}  // namespace exports::xlsx

#pragma once
#include "exports/xlsx/sheet_context.hpp"

namespace exports::xlsx {

// "Alternative View": one row per video channel and one column per slot number, one section per
// group key in group name order.
platform::Result<void> write_alternative_view_sheet(SheetContext& ctx, Worksheet& sheet);

// The cells the sheet will hold, counted from the document without building it: its matrix is
// rows times one column per slot number, so it can be far larger than the document.
std::uint64_t alternative_view_sheet_cells(const Document& doc);

}  // namespace exports::xlsx

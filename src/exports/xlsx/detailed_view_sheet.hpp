#pragma once
#include "exports/xlsx/sheet_context.hpp"

namespace exports::xlsx {

// "Detailed View": one row per embedded audio slot of every video channel, the headings frozen.
platform::Result<void> write_detailed_view_sheet(SheetContext& ctx, Worksheet& sheet);

// The cells the sheet will hold, counted from the document without building it.
std::uint64_t detailed_view_sheet_cells(const Document& doc);

}  // namespace exports::xlsx

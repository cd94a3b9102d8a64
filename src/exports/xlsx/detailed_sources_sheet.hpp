#pragma once
#include "exports/xlsx/sheet_context.hpp"

namespace exports::xlsx {

// "Detailed Sources": every audio channel of each kind, in blocks of three columns by its first
// number, side by side under the title block.
platform::Result<void> write_detailed_sources_sheet(SheetContext& ctx, Worksheet& sheet);

// The cells the sheet will hold, counted from the document without building it.
std::uint64_t detailed_sources_sheet_cells(const Document& doc);

}  // namespace exports::xlsx

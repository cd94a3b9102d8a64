#pragma once
#include "exports/xlsx/sheet_context.hpp"

namespace exports::xlsx {

// "Summary": the configuration, its counts and groups in columns A and B; the buzz-out status
// and the routing validation in columns E and F.
platform::Result<void> write_summary_sheet(SheetContext& ctx, Worksheet& sheet);

// At most the cells the sheet holds: its rows times its six columns; a few dozen rows and one
// per group.
std::uint64_t summary_sheet_cells(const Document& doc);

}  // namespace exports::xlsx

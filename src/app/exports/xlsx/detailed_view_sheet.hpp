#pragma once
#include "app/exports/xlsx/sheet_context.hpp"

namespace exports::xlsx {

// "Detailed View": one row per embedded audio slot of every video channel, the headings frozen.
platform::Result<void> write_detailed_view_sheet(SheetContext& ctx, Worksheet& sheet);

}  // namespace exports::xlsx

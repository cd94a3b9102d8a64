#pragma once
#include "app/exports/xlsx/sheet_context.hpp"

namespace exports::xlsx {

// "Detailed Sources": every audio channel of each kind, in blocks of three columns by its first
// number, side by side under the title block.
platform::Result<void> write_detailed_sources_sheet(SheetContext& ctx, Worksheet& sheet);

}  // namespace exports::xlsx

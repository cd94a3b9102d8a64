#pragma once
#include "app/exports/xlsx/sheet_context.hpp"

namespace exports::xlsx {

// "Alternative View": one row per video channel and one column per slot number, one section per
// group key in group name order.
platform::Result<void> write_alternative_view_sheet(SheetContext& ctx, Worksheet& sheet);

}  // namespace exports::xlsx

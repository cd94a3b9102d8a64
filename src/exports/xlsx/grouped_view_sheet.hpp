#pragma once
#include "exports/xlsx/sheet_context.hpp"

namespace exports::xlsx {

// "Grouped View": one channel block per video channel, up to three side by side in a band, a
// new band for each run of one group, and the legend of audio kinds to the right.
platform::Result<void> write_grouped_view_sheet(SheetContext& ctx, Worksheet& sheet);

// The cells the sheet will hold, counted from the document without building it.
std::uint64_t grouped_view_sheet_cells(const Document& doc);

}  // namespace exports::xlsx

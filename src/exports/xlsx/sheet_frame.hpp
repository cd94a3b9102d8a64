#pragma once
#include <string>

#include "exports/xlsx/sheet_context.hpp"

namespace exports::xlsx {

// The cells each of them writes.
inline constexpr std::uint64_t kHeaderCells = 3;
inline constexpr std::uint64_t kFooterCells = 2;

// Title block of sheets 2 to 5 in column A, rows 0 to 2; returns 4, the first content row.
RowIndex write_sheet_header(SheetContext& ctx, Worksheet& sheet);

// Footer two rows below `row`: the text in column A, the download link in column B.
void write_sheet_footer(SheetContext& ctx, Worksheet& sheet, RowIndex row);

}  // namespace exports::xlsx

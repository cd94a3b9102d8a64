#include "exports/xlsx/workbook_size.hpp"

#include <fmt/format.h>

namespace exports::xlsx {

platform::Result<void> check_workbook_size(std::span<const SheetCells> sheets) {
    // Each count is bounded by the document's size times a sheet's column limit, so the sum
    // cannot wrap.
    std::uint64_t total = 0;
    const SheetCells* largest = nullptr;
    for (const SheetCells& s : sheets) {
        total += s.cells;
        if (!largest || s.cells > largest->cells) largest = &s;
    }
    if (total <= kMaxWorkbookCells) return {};
    return platform::make_error(
        fmt::format("{}: the workbook would hold {} cells, more than {}", largest->sheet, total, kMaxWorkbookCells));
}

}  // namespace exports::xlsx

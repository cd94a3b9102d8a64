#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/result.hpp"

namespace exports::xlsx {

// The most cells a workbook may hold. The model and the file writer keep every cell in
// memory, a few hundred bytes each; a document of a few thousand channels holds far fewer.
inline constexpr std::uint64_t kMaxWorkbookCells = 4'000'000;

struct SheetCells {
    std::string_view sheet;
    std::uint64_t cells = 0;
};

// Refuses, before anything is built, a workbook whose sheets would hold more than
// kMaxWorkbookCells cells together, naming the sheet that holds the most:
// "{sheet}: the workbook would hold {N} cells, more than {limit}".
platform::Result<void> check_workbook_size(std::span<const SheetCells> sheets);

}  // namespace exports::xlsx

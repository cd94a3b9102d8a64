#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/scratch_dir.hpp"

namespace testing_support {

// The workbook as openpyxl reads it (tests/oracles/xlsx_dump.py): {"sheets": [{name, merged,
// widths, freeze, cells: {"A1": {value, bold, fill, ...}}}]}. Fails the test on a read error.
nlohmann::json read_workbook(const std::filesystem::path& path);

}  // namespace testing_support

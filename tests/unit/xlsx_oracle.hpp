#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with its contents afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The workbook as openpyxl reads it (tests/oracles/xlsx_dump.py): {"sheets": [{name, merged,
// widths, freeze, cells: {"A1": {value, bold, fill, ...}}}]}. Fails the test on a read error.
nlohmann::json read_workbook(const std::filesystem::path& path);

}  // namespace testing_support

#pragma once
#include <filesystem>

#include "exports/xlsx/sheet_model.hpp"
#include "platform/core/result.hpp"

namespace exports::xlsx {

// Writes the workbook into the file at `path`. The package is assembled in a work file beside
// the target and replaces it in one step only after the writer closed it successfully, so a
// failure leaves any earlier file whole; the system temporary folder is used only where the
// target's folder takes no new file. The error text carries the system's or the writer's
// reason.
platform::Result<void> save_workbook(const Workbook& book, const std::filesystem::path& path);

}  // namespace exports::xlsx

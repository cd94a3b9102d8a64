#pragma once
#include <filesystem>

#include "app/exports/xlsx/sheet_model.hpp"
#include "platform/core/result.hpp"

namespace exports::xlsx {

// Writes the workbook into the file at `path`. The package is assembled in a private work file
// and replaces the target in one step only after the writer closed it successfully, so a
// failure leaves any earlier file whole. The error text carries the system's or the writer's
// reason.
platform::Result<void> save_workbook(const Workbook& book, const std::filesystem::path& path);

}  // namespace exports::xlsx

#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/desktop.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/image.hpp"
#include "platform/core/result.hpp"

namespace exports {

// The status picture the fallback PDF shows for a buzz-out status word; it never uses
// the listen picture.
std::string_view legacy_pdf_picture(std::string_view status_word);

// The one-page A4 document: the title "Korvo | Tumlet – {name}" in its metadata, a
// marked-content point and the picture at its lower-left corner, 0.24 pt per pixel.
platform::Result<std::string> build_legacy_pdf(std::string_view name, const platform::RgbaImage& picture);

// Reads a status picture by its relative path ("assets/tumlet-happy.png"), with the read
// error when it cannot (read_status_picture_file).
using PictureReader = std::function<platform::Result<std::string>(std::string_view relative_path)>;

// The last resort of the PDF export: writes the picture-only PDF to the target, replacing
// it atomically. Failures go to standard error and a message box; true when written.
bool export_pdf_legacy_to_path(std::string_view name, std::string_view status_word, const std::filesystem::path& target,
                               const PictureReader& read_picture, platform::Console& console,
                               platform::Dialogs& dialogs);

}  // namespace exports

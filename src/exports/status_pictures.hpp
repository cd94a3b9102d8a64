#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/file_io.hpp"

namespace exports {

// The status pictures the reports read at run time, relative paths.
inline constexpr std::string_view kPictureHappy = "assets/tumlet-happy.png";
inline constexpr std::string_view kPictureListen = "assets/tumlet-listen.png";
inline constexpr std::string_view kPictureWorry = "assets/tumlet-worry.png";
inline constexpr std::string_view kPictureNormal = "assets/tumlet-normal.png";

// Reads a status picture by its relative path: the file's bytes, or none when it cannot be
// read. A seam, so tests can give the pictures they make or none at all.
using StatusPictureReader = std::function<std::optional<std::string>(std::string_view relative_path)>;

// The bytes of the first of `folders` / relative_path that can be read whole.
std::optional<std::string> read_picture_in(std::string_view relative_path,
                                           const std::vector<std::filesystem::path>& folders);
// The same, failing with the first folder's read error when none gives the file.
platform::Result<std::string> read_picture_file_in(std::string_view relative_path,
                                                   const std::vector<std::filesystem::path>& folders);

// The working directory (the path as it is), then the folder of the program file, so a
// program started from elsewhere still finds the assets copied beside it.
std::optional<std::string> read_status_picture(std::string_view relative_path);
// The same, with the working directory's read error when the picture is nowhere.
platform::Result<std::string> read_status_picture_file(std::string_view relative_path);

}  // namespace exports

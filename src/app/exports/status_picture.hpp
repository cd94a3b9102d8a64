#pragma once
#include <filesystem>
#include <string>

#include "platform/core/file_io.hpp"

namespace exports {

// A status picture by its relative path ("assets/tumlet-happy.png"): from the working
// directory, else from beside the program file. A failure is that of the working
// directory's read.
platform::IoResult<std::string> read_status_picture(const std::filesystem::path& relative);

}  // namespace exports
